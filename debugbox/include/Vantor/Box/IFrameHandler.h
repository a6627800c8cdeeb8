#pragma once

namespace Vantor::Box {

// A legacy window that wants a call every frame, besides its immediate-mode passes.
class IFrameHandler {
public:
    virtual ~IFrameHandler() = default;
    virtual void DoFrame() = 0;
};

}  // namespace Vantor::Box
