#include "Runtime/EngineRuntime.h"

#include <atomic>
#include <mutex>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Platform/Native/RuntimeLibrary.h"
#include "Runtime/CommandText.h"

namespace Runtime {

namespace {
using ReceiverList = std::vector<std::shared_ptr<ICommandLineReceiver>>;

// Touched from the native library's threads: the flags are atomic, the receiver list is replaced whole
// under a short lock so each command walks an immutable snapshot.
struct State {
    std::atomic<bool> sandbox{false};
    std::atomic<bool> installed{false};
    std::mutex receiversMutex;
    std::shared_ptr<const ReceiverList> receivers = std::make_shared<const ReceiverList>();
    EnvironmentChangedEvent changed;
};

State& GetState() {
    static State state;
    static std::once_flag resetOnce;
    std::call_once(resetOnce,
                   [] { Engine::GameEngine::RegisterProcessReset([] { EngineRuntime::Reset(); }); });
    return state;
}

std::shared_ptr<const ReceiverList> SnapshotReceivers(State& state) {
    std::lock_guard lock(state.receiversMutex);
    return state.receivers;
}

Environment EnvironmentFor(bool sandbox) {
    if (sandbox) return Environment::SandBox;
    return EngineRuntime::IsDebugPackage() ? Environment::Debug : Environment::Production;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

void EngineRuntime::Install() {
    State& state = GetState();
    if (state.installed.exchange(true, std::memory_order_acq_rel)) return;
    Platform::Native::RuntimeLibrary::SetHandles(&EngineRuntime::InvokeCmd);
}

bool EngineRuntime::IsInstalled() noexcept {
    // GetState may allocate its reset registration; a plain read must not throw.
    try {
        return GetState().installed.load(std::memory_order_acquire);
    } catch (...) {
        return false;
    }
}

int EngineRuntime::InvokeCmd(const char* command) noexcept {
    try {
        return ExecuteCommand(command != nullptr ? std::string_view(command) : std::string_view()) ? 1 : 0;
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    return 0;
}

bool EngineRuntime::ExecuteCommand(std::string_view command) {
    if (command.empty()) {
        Engine::Debug::Log("Command is empty.");
        return false;
    }
    const std::string normalized = detail::NormalizeCommand(command);
    const std::shared_ptr<const ReceiverList> receivers = SnapshotReceivers(GetState());
    const std::vector<std::string> words = detail::SplitWords(normalized);

    if (HandleCommandSelf(words)) return true;
    for (const auto& receiver : *receivers) {
        if (receiver->OnReceiveCmd(words)) return true;
    }
    Engine::Debug::LogWarning("Unrecognized command [" + std::string(command) + "].");
    return false;
}

void EngineRuntime::InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver) {
    if (!receiver) return;
    State& state = GetState();
    std::lock_guard lock(state.receiversMutex);
    auto next = std::make_shared<ReceiverList>(*state.receivers);
    next->push_back(std::move(receiver));
    state.receivers = std::move(next);
}

Environment EngineRuntime::Current() {
    return EnvironmentFor(GetState().sandbox.load(std::memory_order_acquire));
}

bool EngineRuntime::IsDebugPackage() {
    std::string identifier;
    if (Engine::GameEngine::Exists()) identifier = Engine::Application::identifier();
    return identifier.empty() || EndsWith(identifier, ".inner") || EndsWith(identifier, ".test") ||
           identifier.find("DefaultCompany") != std::string::npos;
}

EnvironmentChangedEvent& EngineRuntime::OnChangedEvent() noexcept {
    // The state is made on first use; its event never moves.
    static EnvironmentChangedEvent& event = GetState().changed;
    return event;
}

void EngineRuntime::Reset() noexcept {
    State& state = GetState();
    state.sandbox.store(false, std::memory_order_release);
    state.installed.store(false, std::memory_order_release);
    state.changed.Clear();
    std::shared_ptr<const ReceiverList> empty = std::make_shared<const ReceiverList>();
    std::shared_ptr<const ReceiverList> old;  // released outside the lock
    {
        std::lock_guard lock(state.receiversMutex);
        old = std::exchange(state.receivers, std::move(empty));
    }
}

bool EngineRuntime::HandleCommandSelf(const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[0] != "-mode" && words[0] != "--mode")) return false;
    const std::string& mode = words[1];
    if (mode == "d") {
        if (IsDebugPackage()) SetSandboxEnable(false);
    } else if (mode == "s") {
        SetSandboxEnable(true);
    } else if (mode == "p") {
        if (!IsDebugPackage()) SetSandboxEnable(false);
    }
    return true;
}

void EngineRuntime::SetSandboxEnable(bool enable) {
    // One exchange decides the change, so two threads switching at once raise the event once.
    State& state = GetState();
    const bool old = state.sandbox.exchange(enable, std::memory_order_acq_rel);
    if (old == enable) return;
    state.changed.Invoke(EnvironmentFor(old), EnvironmentFor(enable));
}

}  // namespace Runtime
