#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Environment.h"
#include "Runtime/ICommandLineReceiver.h"
#include "Tasks/AtomicEvent.h"

namespace Runtime {

// (old, new) environment.
using EnvironmentChangedEvent = Tasks::AtomicEvent<Environment, Environment>;

// The app's environment (debug, sandbox, production) and the entry of the native runtime library's
// text commands. Commands may arrive on any thread the library uses, so everything here is
// thread-safe; listeners and receivers run on the delivering thread.
class EngineRuntime {
public:
    // Once per process: hands InvokeCmd to the native library's "SetHandles". Later calls do nothing.
    static void Install();
    static bool IsInstalled() noexcept;

    // The callback the native library calls: 1 handled, 0 not. An exception from a receiver or a
    // listener stops here (logged to the console, answer 0): it must never unwind into native code.
    // A null text counts as an empty command.
    static int InvokeCmd(const char* command) noexcept;

    // Offers the command to the environment switch ("-mode"/"--mode" d|s|p), then to each receiver in
    // registration order. False (with a console line) when it is empty or nobody took it. A receiver's
    // exception reaches the caller.
    static bool ExecuteCommand(std::string_view command);

    // Appends a receiver; null is ignored. Receivers stay for the life of the process.
    static void InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver);

    // SandBox when the sandbox was switched on; else Debug for a debug package; else Production.
    static Environment Current();

    // The package identifier is empty, ends with ".inner" or ".test", or contains "DefaultCompany".
    // Without an engine there is no identifier, which counts as empty.
    static bool IsDebugPackage();

    // Raised with the old and the new environment when a command changes it.
    static EnvironmentChangedEvent& OnChangedEvent() noexcept;

    // Forgets the receivers, the listeners, the sandbox flag and the installation. The engine runs it
    // when it ends.
    static void Reset() noexcept;

private:
    static bool HandleCommandSelf(const std::vector<std::string>& words);
    static void SetSandboxEnable(bool enable);
};

}  // namespace Runtime
