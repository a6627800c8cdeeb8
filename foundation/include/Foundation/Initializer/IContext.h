#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Coroutine.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"

namespace Foundation::Initializer {

// First-frame and per-frame services for packages that start before the engine's first frame, all
// hosted on the framework's hidden engine object. Main thread.
class IContext {
public:
    using Token = std::uint64_t;
    virtual ~IContext() = default;

    // Before the first frame the callback waits for it; afterwards it runs during the subscription.
    virtual Token SubscribeFirstFrame(std::function<void()> callback) = 0;
    virtual void UnsubscribeFirstFrame(Token token) = 0;
    virtual Token SubscribeUpdate(std::function<void()> callback) = 0;
    // The per-frame component goes when its last subscriber does.
    virtual void UnsubscribeUpdate(Token token) = 0;
    virtual Engine::Coroutine StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(const Engine::Coroutine& coroutine) = 0;
    // Keeps the object across scene loads as a child of the hidden object; null is ignored.
    virtual void AttachChild(Engine::GameObject* object, bool worldPositionStays) = 0;
};

}  // namespace Foundation::Initializer
