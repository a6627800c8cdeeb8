#pragma once

#include "Engine/MonoBehaviour.h"
#include "Engine/Vector2.h"

namespace Game {

// When its object starts it takes the size of the rectangle two levels up the parent chain, bounded
// by minSize and maxSize, as the size it later fits its own rectangle to.
class UIParentSizeFitter final : public Engine::MonoBehaviour {
public:
    Engine::Vector2 minSize{0.0f, 0.0f};
    Engine::Vector2 maxSize{100000.0f, 100000.0f};

    // The bounded size taken at start (zero before, or without such a rectangle).
    Engine::Vector2 referenceSize() const noexcept { return _referenceSize; }
    bool hasReference() const noexcept { return _hasReference; }
    // Sets the own rectangle's size delta to the reference size.
    void fit();

protected:
    void Start() override;

private:
    Engine::Vector2 _referenceSize;
    bool _hasReference = false;
};

}  // namespace Game
