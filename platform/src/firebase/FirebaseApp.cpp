/*
 * Plays out a dependency check and fix from a script, through tasks that finish after the scripted
 * number of frames. Each step records the call, schedules its completion, then journals the
 * outcome before finishing the task, so whoever awaits it finds the entry in place. The fixed flag
 * links the steps: once a fix completes, checks report statusAfterFix.
 */
#include "Platform/Firebase/FirebaseApp.h"

#include <mutex>
#include <stdexcept>

#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Firebase {

namespace {
struct AppState {
    std::mutex mutex;
    FirebaseAppScript script;
    bool fixed = false;
    Platform::Journal journal{"firebase"};
};

AppState& State() {
    static AppState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { FirebaseApp::Reset(); });
    return state;
}

// Takes no lock itself; the caller must hold state.mutex.
DependencyStatus CurrentStatus(const AppState& state) {
    return state.fixed ? state.script.statusAfterFix : state.script.status;
}
}  // namespace

Tasks::Task<DependencyStatus> FirebaseApp::CheckDependenciesAsync() {
    AppState& state = State();
    FirebaseAppScript script = Script();
    state.journal.Record("CheckDependenciesAsync");
    Tasks::TaskCompletionSource<DependencyStatus> source;
    detail::DeliverAfterFrames(script.frames, script.thread, [source, &state]() mutable {
        DependencyStatus status;
        bool fault;
        {
            std::lock_guard lock(state.mutex);
            // Read at completion, so a fix or SetScript made during the wait shows in the result.
            // Only the delay and the thread are settled at the call.
            status = CurrentStatus(state);
            fault = state.script.faultCheck;
        }
        if (fault) {
            state.journal.Record("CheckDependenciesCompleted", {{"faulted", true}});
            source.TrySetException(
                std::make_exception_ptr(std::runtime_error("Firebase dependency check failed.")));
            return;
        }
        state.journal.Record("CheckDependenciesCompleted", {{"status", ToString(status)}});
        source.TrySetResult(status);
    });
    return source.GetTask();
}

Tasks::Task<> FirebaseApp::FixDependenciesAsync() {
    AppState& state = State();
    FirebaseAppScript script = Script();
    state.journal.Record("FixDependenciesAsync");
    Tasks::TaskCompletionSource<> source;
    detail::DeliverAfterFrames(script.frames, script.thread, [source, &state]() mutable {
        DependencyStatus status;
        {
            std::lock_guard lock(state.mutex);
            state.fixed = true;
            // Read after fixed is set, so the journal shows statusAfterFix.
            status = CurrentStatus(state);
        }
        state.journal.Record("FixDependenciesCompleted", {{"status", ToString(status)}});
        source.TrySetResult();
    });
    return source.GetTask();
}

Tasks::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    DependencyStatus status = co_await CheckDependenciesAsync();
    // With status UnavailableMissing and statusAfterFix Available, the first check gives
    // UnavailableMissing, the fix sets the flag and the second check returns Available. An
    // available first check skips both later waits.
    if (status == DependencyStatus::Available) co_return status;
    co_await FixDependenciesAsync();
    // There is one fix attempt only; the second check's status is returned whatever it is.
    co_return co_await CheckDependenciesAsync();
}

void FirebaseApp::SetScript(const FirebaseAppScript& script) {
    AppState& state = State();
    std::lock_guard lock(state.mutex);
    state.script = script;
}

FirebaseAppScript FirebaseApp::Script() {
    AppState& state = State();
    std::lock_guard lock(state.mutex);
    return state.script;
}

Platform::Journal& FirebaseApp::Journal() {
    return State().journal;
}

void FirebaseApp::Reset() {
    AppState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.script = FirebaseAppScript{};
        state.fixed = false;
    }
    state.journal.Clear();
}

}  // namespace Platform::Firebase
