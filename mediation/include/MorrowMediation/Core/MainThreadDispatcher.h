#pragma once

#include <functional>

#include "Engine/Event.h"
#include "Engine/MonoBehaviour.h"
#include "Tasks/AtomicEvent.h"
#include "Tasks/SynchronizationContext.h"
#include "Tasks/UniqueFunction.h"

namespace MorrowMediation::Core {

// The engine's anchor on the main thread: a component on the hidden object "MorrowMediation" that
// survives scene loads. It runs the engine's frame-driven routines, runs queued actions at the next
// frame, forwards work from other threads to the main thread and relays focus changes.
class MainThreadDispatcher final : public Engine::MonoBehaviour {
public:
    static constexpr const char* ObjectName = "MorrowMediation";

    MainThreadDispatcher() = default;

    // The dispatcher; when none is alive (never made, or its object was destroyed) a new hidden object
    // is made. Only the main thread makes one: elsewhere, without a live dispatcher, std::logic_error.
    static MainThreadDispatcher& Current();
    // The live dispatcher, or null; never makes one. Any thread.
    static MainThreadDispatcher* Existing() noexcept;

    // Queues the action for the next frame. Any thread.
    static void ExecuteInUpdate(Tasks::Action action);
    static void InvokeInUpdate(Engine::Event<>& engineEvent);
    // Runs the action now on the main thread, else posts it there through the main-thread context.
    // An empty action raises std::invalid_argument "The action can not be null.".
    static void RunOnMainThread(Tasks::Action action);

    // Callbacks with the new focus state, on the main thread; a throwing one goes to the unhandled-
    // error sink. Any thread may subscribe.
    Tasks::AtomicEvent<bool>::Token SubscribeFocusChanged(std::function<void(bool)> handler);
    bool UnsubscribeFocusChanged(Tasks::AtomicEvent<bool>::Token token);

    Tasks::SynchronizationContext* CapturedContext() const noexcept { return capturedContext_; }

    // Queued actions dropped; the engine's end runs it.
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Tasks::SynchronizationContext* capturedContext_ = nullptr;
    Tasks::AtomicEvent<bool> onFocusChanged_;
};

}  // namespace MorrowMediation::Core
