#pragma once

#include <memory>

#include "Async/Dispatcher/CoroutineAwaiter.h"
#include "Async/Dispatcher/Instructions.h"
#include "Engine/ResourceRequest.h"
#include "Engine/Routine.h"
#include "Engine/YieldInstruction.h"

namespace Async::Dispatcher {

// Awaiter factories over engine waits. Each returns at once; the wait starts on the hidden handler
// object (posted there when called off the main thread) and the awaiting caller continues on the
// main thread when it ends.
class CoroutineExtensions {
public:
    // A delay of game-time seconds.
    static CoroutineAwaiter GetAwaiter(double seconds);
    // A real-time delay (unscaled seconds).
    static CoroutineAwaiter GetAwaiter(Engine::WaitForSecondsRealtime delay);
    static CoroutineAwaiter GetAwaiter(Engine::WaitUntil condition);
    // The next frame.
    static CoroutineAwaiter GetAwaiter(Engine::NextFrame next);
    static CoroutineAwaiter GetVoidAwaiter(Engine::YieldValue instruction);
    // Completes with the loaded asset (null when nothing loaded).
    static CoroutineAwaiterT<LoadedAsset> GetAwaiter(std::shared_ptr<Engine::ResourceRequest> request);
    // Completes with the routine's last yielded value once it has run to its end.
    static CoroutineAwaiterT<Engine::YieldValue> GetAwaiter(Engine::Routine routine);
};

}  // namespace Async::Dispatcher
