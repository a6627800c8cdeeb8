/*
 * Gives access to the process's one context through a static accessor that returns the IContext
 * interface, so callers need not depend on the class implementing it.
 */
#pragma once

#include "Foundation/Initializer/IContext.h"

namespace Foundation::Initializer {

class EngineContext {
public:
    // The one context of the process.
    static IContext& Instance();
};

class EngineContextImpl final : public IContext {
public:
    // Keep the token to unsubscribe later: std::function objects cannot be compared, so the
    // callback itself cannot identify the subscription.
    Token SubscribeFirstFrame(std::function<void()> callback) override;
    void UnsubscribeFirstFrame(Token token) override;
    Token SubscribeUpdate(std::function<void()> callback) override;
    void UnsubscribeUpdate(Token token) override;
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Coroutine& coroutine) override;
    void AttachChild(Engine::GameObject* object, bool worldPositionStays) override;
};

}  // namespace Foundation::Initializer
