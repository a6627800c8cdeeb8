#pragma once

namespace Vantor::Box {

// Frames per second over windows of at least one second of the real-time clock, truncated.
class FPSCalculator {
public:
    int FPS = 0;
    // Once per frame.
    void UpdateEvent();

private:
    int _frameNumber = 0;
    float _lastShowFPSTime = 0.0f;
};

}  // namespace Vantor::Box
