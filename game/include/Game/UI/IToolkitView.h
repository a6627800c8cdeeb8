#pragma once

namespace Game {

// A view made with the retained user-interface toolkit (_makeType 1).
class IToolkitView {
public:
    virtual ~IToolkitView() = default;
    virtual void removeFromParent() = 0;
    virtual void dispose() = 0;
};

}  // namespace Game
