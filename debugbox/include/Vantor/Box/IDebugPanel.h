#pragma once

#include <string>

namespace Vantor::Box {

// A tab of the older immediate-mode box: OnDraw runs inside the box's immediate-mode pass.
class IDebugPanel {
public:
    virtual ~IDebugPanel() = default;
    virtual std::string Title() const = 0;
    virtual int Priority() const = 0;
    virtual int Height() const = 0;
    // While shown, pointer input must not reach the game.
    virtual bool InterceptTouchEvent() const = 0;
    virtual void OnInitialized() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDraw() = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Vantor::Box
