#pragma once

#include "Engine/MonoBehaviour.h"
#include "Tasks/AtomicEvent.h"

namespace Foundation::Initializer {

// Raises UpdateEvent once per frame while it has subscribers; lives on the hidden object only while
// someone listens.
class FrameComponent final : public Engine::MonoBehaviour {
public:
    Tasks::AtomicEvent<> UpdateEvent;
    int GetCurrentObserverCount() const { return static_cast<int>(UpdateEvent.Count()); }

    // Set when its last subscriber left: the engine frees it at the end of the frame, and a new
    // subscriber in the same frame must get a fresh component instead of this one.
    bool IsRetired() const noexcept { return retired_; }
    void Retire() noexcept { retired_ = true; }

protected:
    void Update() override {
        if (!retired_ && UpdateEvent.HasSubscribers()) UpdateEvent.Invoke();
    }

private:
    bool retired_ = false;
};

}  // namespace Foundation::Initializer
