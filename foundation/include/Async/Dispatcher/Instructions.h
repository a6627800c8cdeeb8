#pragma once

#include <memory>

#include "Async/Dispatcher/CoroutineAwaiter.h"
#include "Engine/ResourceRequest.h"
#include "Engine/Routine.h"

namespace Async::Dispatcher {

// Object an asset load yields (null when nothing loaded).
using LoadedAsset = std::shared_ptr<Engine::Object>;

// The frame-stepped routines behind the awaiters: each yields its argument once, then completes the
// awaiter. A failure inside the argument completes the awaiter with that failure.
class Instructions {
public:
    static Engine::Routine FromCoroutine(CoroutineAwaiter awaiter, Engine::YieldValue instruction);
    static Engine::Routine FromRequest(CoroutineAwaiterT<LoadedAsset> awaiter,
                                       std::shared_ptr<Engine::ResourceRequest> request);
    static Engine::Routine FromIEnumerator(CoroutineAwaiterT<Engine::YieldValue> awaiter, Engine::Routine routine);
};

}  // namespace Async::Dispatcher
