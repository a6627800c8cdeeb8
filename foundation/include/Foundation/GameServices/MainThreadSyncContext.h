#pragma once

#include <coroutine>

#include "Tasks/SynchronizationContext.h"
#include "Tasks/UniqueFunction.h"

namespace Foundation::GameServices {

class MainThreadAwaiter;

// The main thread's synchronisation context and managed thread id, captured once at start-up.
class MainThreadSyncContext {
public:
    // Once per process (per engine in tests): records the calling thread's context and id.
    static void Install();
    static bool IsInstalled() noexcept;

    static Tasks::SynchronizationContext* Context() noexcept;
    // Managed id of the main thread; -1 before Install.
    static int ThreadId() noexcept;

    // The calling thread's managed id is the recorded one.
    static bool IsMainThread() noexcept;

    // Runs the action now when the caller is on the main-thread context, else queues it there.
    // Before Install there is no main thread to go to: throws instead of running engine work here.
    // After the engine has ended, its closed queue drops the action.
    static void Post(Tasks::Action action);

    static MainThreadAwaiter WaitForMainThread() noexcept;

    // Throws "Current Execute Not On Engine Thread!" unless the caller is on the main-thread context.
    static void CheckMainThreadContext();
    static void CheckMainThread() { CheckMainThreadContext(); }

    static void ResetForTests() noexcept;
};

// Awaiting it continues on the main thread, without a hop when already there.
class MainThreadAwaiter {
public:
    explicit MainThreadAwaiter(Tasks::SynchronizationContext* target) noexcept : target_(target) {}

    bool IsCompleted() const noexcept { return Tasks::SynchronizationContext::Current() == target_; }
    void OnCompleted(Tasks::Action continuation) const;
    void GetResult() const noexcept {}
    MainThreadAwaiter GetAwaiter() const noexcept { return *this; }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        OnCompleted([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Tasks::SynchronizationContext* target_;
};

}  // namespace Foundation::GameServices
