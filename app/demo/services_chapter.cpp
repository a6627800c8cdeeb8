/*
 * Logs the runtime environment, has a worker thread deliver a mode command through the native
 * library, and logs it again; a subscription held meanwhile reports a change and the thread it
 * arrives on.
 */
#include "services_chapter.h"

#include <optional>
#include <string>
#include <thread>

#include "Engine/Debug.h"
#include "Platform/Native/RuntimeLibrary.h"
#include "Runtime/EngineRuntime.h"
#include "Tasks/ThreadId.h"

using Runtime::EngineRuntime;

namespace {

std::string Describe() {
    return std::string(Runtime::ToString(EngineRuntime::Current())) +
           (EngineRuntime::IsDebugPackage() ? " (debug package)" : " (release package)");
}

}  // namespace

void RunEnvironmentChapter() {
    EngineRuntime::Install();
    // Subscribed before the delivery so that the change isn't missed, and released by its token at
    // the end.
    const auto token =
        EngineRuntime::OnChangedEvent().Subscribe([](Runtime::Environment from, Runtime::Environment to) {
            Engine::Debug::Log("[demo] environment changed " + std::string(Runtime::ToString(from)) + " -> " +
                               std::string(Runtime::ToString(to)) + " on thread " +
                               std::to_string(Tasks::ManagedThreadId()));
        });
    Engine::Debug::Log("[demo] environment before: " + Describe());

    // The native library calls back on a thread of its own.
    std::optional<int> answer;
    std::thread native([&] { answer = Platform::Native::RuntimeLibrary::Deliver("  -mode   s "); });
    // The join orders the worker's write to answer before the read below, so no lock is needed.
    native.join();

    Engine::Debug::Log("[demo] the runtime library got answer " +
                       (answer ? std::to_string(*answer) : "none") + " for \"-mode s\"");
    Engine::Debug::Log("[demo] environment after: " + Describe());
    EngineRuntime::OnChangedEvent().Unsubscribe(token);
}
