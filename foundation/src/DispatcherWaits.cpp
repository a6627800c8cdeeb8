/*
 * Turns engine yield instructions, resource loads and whole routines into awaiters that a C++
 * coroutine can co_await. Each call makes an awaiter, wraps it with the instruction in a small
 * routine, sends that routine to the handler object on the main thread and returns the awaiter at
 * once; the routine completes it later. A wait ends with its result, with an exception met while
 * the routine ran, or cancelled because the routine's frame was destroyed first. Caller, guard and
 * failure callback each hold a copy of the awaiter, so the copies have to share one completion
 * state.
 */
#include "Async/Dispatcher/CoroutineExtensions.h"

#include <type_traits>
#include <utility>

#include "Engine/GameEngine.h"
#include "Async/Dispatcher/Instructions.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/WaitUntilExtension.h"

namespace Async::Dispatcher {

using Foundation::GameServices::EngineHandlerContext;
using Foundation::GameServices::MainThreadSyncContext;

namespace {

// Starts the routine on the hidden handler object: now on the main thread, else posted there. An ending
// engine starts nothing: the routine is dropped, so its wait ends cancelled before the caller awaits it.
void StartOnHandler(Engine::Routine routine) {
    auto start = [routine]() mutable {
        // The closure's copy is moved out so that it is released when this call ends, whichever
        // way it ends, and not when the closure itself is finally destroyed.
        Engine::Routine taken = std::move(routine);
        // Tested when the closure runs, not when it is queued, because the engine may end between
        // the post and the run.
        if (Engine::GameEngine::IsEnding() || !Engine::GameEngine::Exists()) return;
        EngineHandlerContext::Instance()->StartCoroutine(std::move(taken));
    };
    if (MainThreadSyncContext::IsMainThread()) {
        // On the main thread the wait begins within this call instead of after the next pass over
        // the posted work.
        start();
    } else {
        MainThreadSyncContext::Post(std::move(start));
    }
}

CoroutineAwaiter StartWait(Engine::YieldValue instruction) {
    CoroutineAwaiter awaiter;
    StartOnHandler(Instructions::FromCoroutine(awaiter, std::move(instruction)));
    return awaiter;
}

// Held by the routine's frame: when the frame goes before the wait completed (the routine was stopped,
// or never started), the wait ends cancelled. After a completion it changes nothing.
template <class Awaiter>
class CancelWhenDropped {
public:
    explicit CancelWhenDropped(Awaiter awaiter) : awaiter_(std::move(awaiter)) {}
    // The guard is moved on its way into the coroutine frame. The exchange disarms the source,
    // otherwise the destructor of the emptied guard would cancel a wait that has only just begun.
    CancelWhenDropped(CancelWhenDropped&& other) noexcept
        : awaiter_(std::move(other.awaiter_)), armed_(std::exchange(other.armed_, false)) {}
    CancelWhenDropped(const CancelWhenDropped&) = delete;
    CancelWhenDropped& operator=(const CancelWhenDropped&) = delete;
    CancelWhenDropped& operator=(CancelWhenDropped&&) = delete;
    ~CancelWhenDropped() {
        if (armed_) awaiter_.NotifyCanceled();
    }
    const Awaiter& awaiter() const noexcept { return awaiter_; }

private:
    Awaiter awaiter_;
    // Tells the guard that owns the duty to cancel from one that was moved from. A completion does
    // not clear it, so the destructor calls NotifyCanceled after a finished wait too and relies on
    // the awaiter to ignore it.
    bool armed_ = true;
};

// A failure the engine meets while driving the routine (a throwing wait condition, a failing nested
// routine) completes the awaiter with it.
template <class Awaiter>
Engine::Routine Armed(Engine::Routine routine, const Awaiter& awaiter) {
    routine.OnFailure([awaiter](std::exception_ptr error) {
        // The plain awaiter's completion takes only an error, while the typed one takes a result
        // first, so a failure passes an empty result there.
        if constexpr (std::is_same_v<Awaiter, CoroutineAwaiter>) {
            awaiter.NotifyCompleted(std::move(error));
        } else {
            awaiter.NotifyCompleted({}, std::move(error));
        }
    });
    return routine;
}

// The guard is a by-value parameter so that it lives in the coroutine frame and is destroyed with
// it; that is what ties cancellation to the routine's lifetime.
Engine::Routine WaitThenComplete(CancelWhenDropped<CoroutineAwaiter> guard, Engine::YieldValue instruction) {
    co_yield std::move(instruction);
    guard.awaiter().NotifyCompleted(nullptr);
}

Engine::Routine LoadThenComplete(CancelWhenDropped<CoroutineAwaiterT<LoadedAsset>> guard,
                                 std::shared_ptr<Engine::ResourceRequest> request) {
    co_yield request;
    // A null request completes with a null asset and no error.
    guard.awaiter().NotifyCompleted(request ? request->asset() : nullptr, nullptr);
}

Engine::Routine RunThenComplete(CancelWhenDropped<CoroutineAwaiterT<Engine::YieldValue>> guard,
                                Engine::Routine routine) {
    const auto& awaiter = guard.awaiter();
    // Driven step by step (not nested) so a failure inside it reaches the awaiter.
    for (;;) {
        // Declared outside the try so that the co_yield can stand after it and only exceptions
        // from MoveNext are caught. A routine that yields A, then B, gives true, true, false: A
        // and B are passed on to the engine, then the loop breaks and the awaiter completes.
        bool more = false;
        try {
            more = routine.MoveNext();
        } catch (...) {
            awaiter.NotifyCompleted(routine.Current(), std::current_exception());
            co_return;
        }
        if (!more) break;
        co_yield routine.Current();
    }
    awaiter.NotifyCompleted(routine.Current(), nullptr);
}

}  // namespace

Engine::Routine Instructions::FromCoroutine(CoroutineAwaiter awaiter, Engine::YieldValue instruction) {
    // The awaiter is copied into the guard, not moved, because Armed needs it again for the
    // failure callback.
    return Armed(WaitThenComplete(CancelWhenDropped(awaiter), std::move(instruction)), awaiter);
}

Engine::Routine Instructions::FromRequest(CoroutineAwaiterT<LoadedAsset> awaiter,
                                          std::shared_ptr<Engine::ResourceRequest> request) {
    return Armed(LoadThenComplete(CancelWhenDropped(awaiter), std::move(request)), awaiter);
}

Engine::Routine Instructions::FromIEnumerator(CoroutineAwaiterT<Engine::YieldValue> awaiter,
                                              Engine::Routine routine) {
    return Armed(RunThenComplete(CancelWhenDropped(awaiter), std::move(routine)), awaiter);
}

CoroutineAwaiter CoroutineExtensions::GetAwaiter(double seconds) { return StartWait(Engine::WaitForSeconds(seconds)); }

CoroutineAwaiter CoroutineExtensions::GetAwaiter(Engine::WaitForSecondsRealtime delay) { return StartWait(delay); }

CoroutineAwaiter CoroutineExtensions::GetAwaiter(Engine::WaitUntil condition) {
    return StartWait(std::move(condition));
}

CoroutineAwaiter CoroutineExtensions::GetAwaiter(Engine::NextFrame next) { return StartWait(next); }

CoroutineAwaiter CoroutineExtensions::GetVoidAwaiter(Engine::YieldValue instruction) {
    return StartWait(std::move(instruction));
}

CoroutineAwaiterT<LoadedAsset> CoroutineExtensions::GetAwaiter(std::shared_ptr<Engine::ResourceRequest> request) {
    CoroutineAwaiterT<LoadedAsset> awaiter;
    StartOnHandler(Instructions::FromRequest(awaiter, std::move(request)));
    return awaiter;
}

CoroutineAwaiterT<Engine::YieldValue> CoroutineExtensions::GetAwaiter(Engine::Routine routine) {
    CoroutineAwaiterT<Engine::YieldValue> awaiter;
    StartOnHandler(Instructions::FromIEnumerator(awaiter, std::move(routine)));
    return awaiter;
}

}  // namespace Async::Dispatcher

namespace Foundation::GameServices {

WaitUntilAWaiter WaitUntilExtension::GetAwaiter(Engine::WaitUntil instruction) {
    return GetVoidAwaiter(std::move(instruction));
}

WaitUntilAWaiter WaitUntilExtension::GetVoidAwaiter(Engine::YieldValue instruction) {
    return Async::Dispatcher::CoroutineExtensions::GetVoidAwaiter(std::move(instruction));
}

}  // namespace Foundation::GameServices
