/*
 * Offers the handler object's start event, per-frame updates, coroutines and child attachment
 * through IContext, and builds one shared task for the first frame on top of it. The per-frame
 * component exists only while it has subscribers: the first one adds it and the last one to leave
 * retires it. The first-frame state is a single static struct without a lock, so its callers must
 * keep to one thread.
 */
#include "Foundation/Initializer/EngineContext.h"

#include <optional>

#include "Engine/GameEngine.h"
#include "Engine/Object.h"
#include "Engine/Transform.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/Initializer/FrameComponent.h"
#include "Foundation/Initializer/InitializerUtils.h"

namespace Foundation::Initializer {

using GameServices::EngineHandlerContext;

IContext& EngineContext::Instance() {
    static EngineContextImpl instance;
    return instance;
}

// Returns token 0 when nothing was subscribed: the callback was empty, or the handler had already
// started and the callback ran before this call returned.
IContext::Token EngineContextImpl::SubscribeFirstFrame(std::function<void()> callback) {
    if (!callback) return 0;
    EngineHandlerContext* handler = EngineHandlerContext::Instance();
    if (handler->IsStarted()) {
        callback();
        return 0;
    }
    return handler->OnStartEvent.Subscribe(std::move(callback));
}

void EngineContextImpl::UnsubscribeFirstFrame(Token token) {
    EngineHandlerContext::Instance()->OnStartEvent.Unsubscribe(token);
}

namespace {

// The live per-frame component, skipping one retired earlier this frame.
FrameComponent* LiveFrameComponent() {
    for (auto* frame : EngineHandlerContext::Instance()->gameObject()->GetComponents<FrameComponent>()) {
        if (!frame->IsRetired()) return frame;
    }
    return nullptr;
}

}  // namespace

IContext::Token EngineContextImpl::SubscribeUpdate(std::function<void()> callback) {
    FrameComponent* frame = LiveFrameComponent();
    if (frame == nullptr) frame = EngineHandlerContext::Instance()->gameObject()->AddComponent<FrameComponent>();
    return frame->UpdateEvent.Subscribe(std::move(callback));
}

void EngineContextImpl::UnsubscribeUpdate(Token token) {
    FrameComponent* frame = LiveFrameComponent();
    if (frame == nullptr) return;
    frame->UpdateEvent.Unsubscribe(token);
    if (frame->GetCurrentObserverCount() == 0) {
        // Retiring comes before Destroy because the component can still be found on the object
        // later in the same frame. A subscriber arriving then skips it and gets a new one.
        frame->Retire();
        Engine::Object::Destroy(frame);
    }
}

Engine::Coroutine EngineContextImpl::StartCoroutine(Engine::Routine routine) {
    return EngineHandlerContext::Instance()->StartCoroutine(std::move(routine));
}

void EngineContextImpl::StopCoroutine(const Engine::Coroutine& coroutine) {
    EngineHandlerContext::Instance()->StopCoroutine(coroutine);
}

void EngineContextImpl::AttachChild(Engine::GameObject* object, bool /*worldPositionStays*/) {
    if (!Engine::Object::IsAlive(object)) return;
    object->SetParent(EngineHandlerContext::Instance()->gameObject());
}

namespace {

// A pending source exists only between the first wait and the first frame; callers in between
// share its task.
struct FirstFrameState {
    bool started = false;
    std::optional<Tasks::TaskCompletionSource<>> pending;
    IContext::Token token = 0;
};

FirstFrameState& State() {
    static FirstFrameState state;
    static const bool registered = [] {
        // Callers still waiting for a first frame that will not come end cancelled, not suspended for ever.
        Engine::GameEngine::RegisterProcessReset([] {
            auto pending = std::move(State().pending);
            // The state is replaced before the cancellation below, so a waiter that resumes inside
            // TrySetCanceled already sees a fresh state.
            State() = FirstFrameState{};
            if (pending) pending->TrySetCanceled();
        });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

bool InitializerUtils::IsMonoStarted() noexcept { return State().started; }

Tasks::Task<> InitializerUtils::WaitForMonoFirstStarted() {
    FirstFrameState& state = State();
    if (state.started) return Tasks::CompletedTask();
    if (state.pending) return state.pending->GetTask();
    state.pending.emplace();
    // The task is taken before subscribing, because a started handler runs the callback inside
    // SubscribeFirstFrame, and that empties pending.
    Tasks::Task<> task = state.pending->GetTask();
    state.token = EngineContext::Instance().SubscribeFirstFrame([] {
        FirstFrameState& s = State();
        // The token is still 0 when the callback runs inside the subscribe call, and then there is
        // nothing to remove.
        if (s.token != 0) EngineContext::Instance().UnsubscribeFirstFrame(s.token);
        auto source = std::move(s.pending);
        // Moving from an optional leaves it engaged, so it is reset explicitly. All fields are
        // settled before TrySetResult, so a continuation that waits again gets a completed task.
        s.pending.reset();
        s.started = true;
        s.token = 0;
        if (source) source->TrySetResult();
    });
    return task;
}

}  // namespace Foundation::Initializer
