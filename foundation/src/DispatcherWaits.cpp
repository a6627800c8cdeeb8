#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Async/Dispatcher/Instructions.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/WaitUntilExtension.h"

namespace Async::Dispatcher {

using Foundation::GameServices::EngineHandlerContext;
using Foundation::GameServices::MainThreadSyncContext;

namespace {

// Starts the routine on the hidden handler object: now on the main thread, else posted there.
void StartOnHandler(Engine::Routine routine) {
    auto start = [routine]() mutable { EngineHandlerContext::Instance()->StartCoroutine(std::move(routine)); };
    if (MainThreadSyncContext::IsMainThread()) {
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

}  // namespace

Engine::Routine Instructions::FromCoroutine(CoroutineAwaiter awaiter, Engine::YieldValue instruction) {
    co_yield std::move(instruction);
    awaiter.NotifyCompleted(nullptr);
}

Engine::Routine Instructions::FromRequest(CoroutineAwaiterT<LoadedAsset> awaiter,
                                          std::shared_ptr<Engine::ResourceRequest> request) {
    co_yield request;
    awaiter.NotifyCompleted(request ? request->asset() : nullptr, nullptr);
}

Engine::Routine Instructions::FromIEnumerator(CoroutineAwaiterT<Engine::YieldValue> awaiter,
                                              Engine::Routine routine) {
    // Driven step by step (not nested) so a failure inside it reaches the awaiter.
    for (;;) {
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
