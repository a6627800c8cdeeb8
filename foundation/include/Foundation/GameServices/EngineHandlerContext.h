#pragma once

#include "Foundation/GameServices/SingletonComponent.h"
#include "Tasks/AtomicEvent.h"

namespace Foundation::GameServices {

// The framework's hidden engine object: runs frame-stepped routines and relays the engine's start,
// pause, focus and quit callbacks. Any thread may subscribe; the events are raised on the main thread.
class EngineHandlerContext final : public SingletonComponent<EngineHandlerContext> {
public:
    bool IsStarted() const noexcept { return isStarted_; }

    // Raised once, at the object's first frame; its subscribers are dropped then.
    Tasks::AtomicEvent<> OnStartEvent;
    Tasks::AtomicEvent<bool> OnApplicationPauseEvent;
    Tasks::AtomicEvent<bool> OnApplicationFocusEvent;
    Tasks::AtomicEvent<> OnApplicationQuitEvent;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    bool isStarted_ = false;
};

}  // namespace Foundation::GameServices
