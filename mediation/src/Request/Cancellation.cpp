/*
 * Cancels ad requests from a parent or a timeout. A token keeps callbacks and runs them when it is
 * cancelled; a child token is linked by one such callback on its parent. Two timers can start the
 * cancel: a coroutine that waits in real time on the main thread dispatcher, and a separate thread
 * that posts its action to the main thread. The guard owns a token and at most one timer, picks
 * the timer by the length of the wait, and drops the callbacks before it stops the timer on
 * Dispose.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Engine/GameEngine.h"
#include "Engine/Routine.h"
#include "Engine/YieldInstruction.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "MorrowMediation/Request/CompositeCancelToken.h"
#include "MorrowMediation/Request/RealtimeTimeout.h"
#include "MorrowMediation/Request/RequestTimeoutGuard.h"
#include "MorrowMediation/Request/TokenTimeout.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Request {

using Foundation::GameServices::MainThreadSyncContext;

// ---- CompositeCancelToken ----

std::shared_ptr<CompositeCancelToken> CompositeCancelToken::Create(
    const std::vector<std::shared_ptr<CompositeCancelToken>>& parents) {
    std::shared_ptr<CompositeCancelToken> token(new CompositeCancelToken());
    for (const auto& parent : parents) {
        if (!parent) continue;
        // The parent holds the child weakly, so it does not keep a finished child alive. If the
        // parent is already cancelled, Register runs this at once and the child is returned
        // cancelled.
        std::weak_ptr<CompositeCancelToken> weak = token;
        parent->Register([weak] {
            if (auto child = weak.lock()) child->Cancel();
        });
    }
    return token;
}

// A callback that arrives after the cancel runs at once on the calling thread, so a late
// registration is not lost. Calling it outside the lock lets it use this token again.
void CompositeCancelToken::Register(Callback callback) {
    if (!callback) return;
    {
        std::lock_guard lock(mutex_);
        if (!cancelled_) {
            callbacks_.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

void CompositeCancelToken::Cancel() {
    std::vector<Callback> callbacks;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
        cancelled_ = true;
        // Setting the flag and taking the list under one lock means each callback runs at most
        // once, even when two threads cancel together.
        callbacks.swap(callbacks_);
    }
    for (auto& callback : callbacks) callback();
}

bool CompositeCancelToken::Cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

void CompositeCancelToken::Dispose() {
    // Declared before the lock, so the callbacks are destroyed after the mutex is released. They
    // are dropped without running.
    std::vector<Callback> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(callbacks_);
}

// ---- RealtimeTimeout ----

namespace {

Engine::Routine RealtimeWait(double seconds, std::shared_ptr<bool> running, std::shared_ptr<bool> timedOut,
                             std::function<void()> onTimeout) {
    co_yield Engine::WaitForSecondsRealtime(seconds);
    // Stop clears this flag, so a wait that resumes after it ends here without calling onTimeout.
    if (!*running) co_return;
    *running = false;
    *timedOut = true;
    if (onTimeout) onTimeout();
}

}  // namespace

RealtimeTimeout::RealtimeTimeout(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout)) {}

RealtimeTimeout::~RealtimeTimeout() {
    Stop();
}

void RealtimeTimeout::Start(std::int64_t milliseconds) {
    Stop();
    // A fresh flag per start keeps an older wait, which holds the older flag, from firing for this
    // one.
    running_ = std::make_shared<bool>(true);
    Engine::Routine routine = RealtimeWait(static_cast<double>(milliseconds) * 0.001, running_, timedOut_, onTimeout_);
    wait_ = Core::MainThreadDispatcher::Current().StartCoroutine(std::move(routine));
}

void RealtimeTimeout::Stop() {
    if (!running_) return;
    const bool wasRunning = *running_;
    *running_ = false;
    running_.reset();
    if (!wasRunning) return;
    if (auto* dispatcher = Core::MainThreadDispatcher::Existing()) {
        if (Engine::GameEngine::Exists() && Engine::GameEngine::Get().IsMainThread()) dispatcher->StopCoroutine(wait_);
    }
    wait_ = {};
}

// ---- TokenTimeout ----

struct TokenTimeout::Source {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    bool cancelled = false;
    std::thread timer;
};

TokenTimeout::TokenTimeout(std::function<void()> onTimeout) : source_(std::make_shared<Source>()) {
    // The action itself is posted to the main thread when the source is cancelled.
    source_->timer = std::thread();
    onTimeout_ = std::move(onTimeout);
}

TokenTimeout::~TokenTimeout() {
    Stop();
}

void TokenTimeout::Start(std::int64_t milliseconds) {
    std::lock_guard lock(source_->mutex);
    if (source_->stopped || source_->timer.joinable()) return;
    auto source = source_;
    auto action = onTimeout_;
    source_->timer = std::thread([source, action, milliseconds] {
        std::unique_lock wait(source->mutex);
        // wait_for returns the predicate's value: true means Stop came first, false means the full
        // time passed. Checking stopped also covers a Stop that ran before the wait began.
        const bool stopped = source->wake.wait_for(wait, std::chrono::milliseconds(milliseconds),
                                                   [&] { return source->stopped; });
        if (stopped) return;
        source->cancelled = true;
        wait.unlock();
        MainThreadSyncContext::Post([action] {
            if (action) action();
        });
    });
}

bool TokenTimeout::TimedOut() const {
    std::lock_guard lock(source_->mutex);
    return source_->cancelled;
}

void TokenTimeout::Stop() {
    std::thread timer;
    {
        std::lock_guard lock(source_->mutex);
        source_->stopped = true;
        // The handle is moved out so that the join can happen after the lock is released, because
        // the timer thread needs the same mutex to wake from its wait.
        timer = std::move(source_->timer);
    }
    source_->wake.notify_all();
    if (timer.joinable()) {
        if (timer.get_id() == std::this_thread::get_id()) {
            timer.detach();
        } else {
            timer.join();
        }
    }
}

// ---- RequestTimeoutGuard ----

RequestTimeoutGuard::RequestTimeoutGuard(const std::shared_ptr<CompositeCancelToken>& parent)
    : token_(CompositeCancelToken::Create({CompositeCancelToken::Create(), parent})) {}

RequestTimeoutGuard::~RequestTimeoutGuard() {
    Dispose();
}

void RequestTimeoutGuard::StartTimeout(std::int64_t milliseconds) {
    if (timer_) timer_->Stop();
    timer_.reset();
    std::weak_ptr<CompositeCancelToken> weak = token_;
    auto onTimeout = [weak] {
        if (auto token = weak.lock()) token->Cancel();
    };
    // A wait of exactly RealtimeLimitMs still uses the coroutine; only longer ones get a thread.
    if (milliseconds > RealtimeLimitMs) {
        timer_ = std::make_unique<TokenTimeout>(onTimeout);
    } else {
        timer_ = std::make_unique<RealtimeTimeout>(onTimeout);
    }
    timer_->Start(milliseconds);
}

void RequestTimeoutGuard::Dispose() {
    token_->Dispose();
    if (timer_) timer_->Stop();
}

}  // namespace MorrowMediation::Request
