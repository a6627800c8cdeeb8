/*
 * Passes exceptions from two sources, the task library's unhandled sink and the engine's log
 * events, to listeners on the main thread. Install connects both sources, Report brings each
 * exception over to the main thread, and Deliver drops immediate repeats before it calls the
 * listeners. All of them share one lazily built state object.
 */
#include "MorrowMediation/Monitor/ExceptionMonitor.h"

#include <atomic>
#include <mutex>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/AtomicEvent.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Monitor {

namespace {

using Foundation::GameServices::MainThreadSyncContext;

struct MonitorState {
    Tasks::AtomicEvent<ExceptionKind, const std::string&, const std::string&> listeners;
    std::atomic<bool> installed{false};
    std::mutex lastMutex;
    std::string lastReport;
};

MonitorState& State() {
    static MonitorState state;
    return state;
}

void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&ExceptionMonitor::ResetForTests);
        return true;
    }();
    (void)registered;
}

// Main thread.
void Deliver(ExceptionKind kind, const std::string& condition, const std::string& stack) {
    MonitorState& state = State();
    {
        // Only the previous report is compared, and the kind plays no part. The texts A, A, B, A
        // are delivered as A, B, A.
        std::string text = condition + stack;
        // The lock covers the comparison only and is gone before the listeners run. A listener
        // that reports again re-enters this function on the same thread and would otherwise block
        // on the mutex.
        std::lock_guard lock(state.lastMutex);
        if (text == state.lastReport) return;
        state.lastReport = std::move(text);
    }
    state.listeners.Invoke(kind, condition, stack);
}

}  // namespace

std::string ToString(ExceptionKind kind) {
    switch (kind) {
        case ExceptionKind::Observed:
            return "Observed";
        case ExceptionKind::Unobserved:
            return "Unobserved";
    }
    // A value outside the enum is shown as its number.
    return std::to_string(static_cast<std::int32_t>(kind));
}

ExceptionMonitor::Token ExceptionMonitor::AddListener(Listener listener) {
    RegisterReset();
    return State().listeners.Subscribe(std::move(listener));
}

bool ExceptionMonitor::RemoveListener(Token token) {
    return State().listeners.Unsubscribe(token);
}

bool ExceptionMonitor::Installed() noexcept {
    return State().installed.load(std::memory_order_acquire);
}

void ExceptionMonitor::Install() {
    RegisterReset();
    // The exchange lets one of several racing callers go on; the others see true and leave, so the
    // sources are not connected twice.
    if (State().installed.exchange(true, std::memory_order_acq_rel)) return;
    // Work that fails unobserved reaches the unhandled-error sink: report each failure there, then log
    // it as the engine's own sink does.
    Tasks::SetUnhandledSink([](std::exception_ptr error) {
        const std::string message = Tasks::DescribeException(error);
        // The message appears twice and the stack is empty: "boom" becomes "One or more errors
        // occurred. (boom)******boom".
        Report(ExceptionKind::Unobserved, "One or more errors occurred. (" + message + ")******" + message, {});
        Engine::Debug::LogException(std::move(error));
    });
    Engine::Application::logMessageReceivedThreaded().AddListener(
        [](const std::string& condition, const std::string& stack, Engine::LogType type) {
            // Other log types are ignored. The event can arrive off the main thread, which Report
            // handles.
            if (type == Engine::LogType::Exception) Report(ExceptionKind::Observed, condition, stack);
        });
}

void ExceptionMonitor::Report(ExceptionKind kind, std::string condition, std::string stack) {
    if (MainThreadSyncContext::IsMainThread()) {
        Deliver(kind, condition, stack);
        return;
    }
    if (!MainThreadSyncContext::IsInstalled()) return;  // no main thread to report on
    try {
        // The strings are moved into the closure because the posted work can run after this call
        // has returned.
        MainThreadSyncContext::Post([kind, condition = std::move(condition), stack = std::move(stack)] {
            Deliver(kind, condition, stack);
        });
    } catch (...) {
        // Reporting must never fail the thread that hit the exception.
    }
}

void ExceptionMonitor::ResetForTests() {
    MonitorState& state = State();
    state.listeners.Clear();
    // Clearing the flag lets a later Install go through again.
    state.installed.store(false, std::memory_order_release);
    std::lock_guard lock(state.lastMutex);
    state.lastReport.clear();
}

}  // namespace MorrowMediation::Monitor
