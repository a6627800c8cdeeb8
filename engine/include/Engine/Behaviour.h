#pragma once

#include "Engine/Component.h"

namespace Engine {

// A component that can be switched on and off.
class Behaviour : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    // Runs OnEnable/OnDisable of a script when its object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const noexcept;

protected:
    Behaviour() = default;

private:
    friend class detail::World;
    bool enabled_ = true;
};

}  // namespace Engine
