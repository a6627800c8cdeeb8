#include "Foundation/GameServices/MainThreadSyncContext.h"

#include <atomic>
#include <stdexcept>

#include "Engine/GameEngine.h"
#include "Tasks/ThreadId.h"

namespace Foundation::GameServices {

namespace {
// Written once by Install on the main thread, read from any thread.
std::atomic<Tasks::SynchronizationContext*> g_context{nullptr};
std::atomic<int> g_threadId{-1};
std::atomic<bool> g_installed{false};

[[noreturn]] void ThrowNotInstalled() {
    throw std::logic_error("MainThreadSyncContext.Post called before Install: no main thread to run on.");
}
}  // namespace

void MainThreadSyncContext::Install() {
    // Each engine is a fresh process as far as the main thread goes (tests make one per test).
    // The engine's context is kept after it ends (the queue outlives its engine, closed), so a worker
    // that posts late has its post dropped instead of failing or running on the worker.
    static const bool resetRegistered = [] {
        Engine::GameEngine::RegisterProcessReset([] {
            g_threadId.store(-1, std::memory_order_release);
            g_installed.store(false, std::memory_order_release);
        });
        return true;
    }();
    (void)resetRegistered;
    if (g_installed.exchange(true, std::memory_order_acq_rel)) return;
    g_context.store(Tasks::SynchronizationContext::Current(), std::memory_order_release);
    g_threadId.store(Tasks::ManagedThreadId(), std::memory_order_release);
}

bool MainThreadSyncContext::IsInstalled() noexcept { return g_installed.load(std::memory_order_acquire); }

Tasks::SynchronizationContext* MainThreadSyncContext::Context() noexcept {
    return g_context.load(std::memory_order_acquire);
}

int MainThreadSyncContext::ThreadId() noexcept { return g_threadId.load(std::memory_order_acquire); }

bool MainThreadSyncContext::IsMainThread() noexcept { return Tasks::ManagedThreadId() == ThreadId(); }

void MainThreadSyncContext::Post(Tasks::Action action) {
    Tasks::SynchronizationContext* context = Context();
    if (context == nullptr) ThrowNotInstalled();
    if (Tasks::SynchronizationContext::Current() == context) {
        if (action) action();
        return;
    }
    if (action) context->Post(std::move(action));
}

MainThreadAwaiter MainThreadSyncContext::WaitForMainThread() noexcept { return MainThreadAwaiter(Context()); }

void MainThreadSyncContext::CheckMainThreadContext() {
    if (Tasks::SynchronizationContext::Current() != Context() || Context() == nullptr) {
        throw std::logic_error("Current Execute Not On Engine Thread!");
    }
}

void MainThreadSyncContext::ResetForTests() noexcept {
    g_context.store(nullptr, std::memory_order_release);
    g_threadId.store(-1, std::memory_order_release);
    g_installed.store(false, std::memory_order_release);
}

void MainThreadAwaiter::OnCompleted(Tasks::Action continuation) const {
    if (target_ == nullptr) ThrowNotInstalled();
    target_->Post(std::move(continuation));
}

}  // namespace Foundation::GameServices
