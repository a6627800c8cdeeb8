#pragma once

#include <functional>
#include <map>

namespace Game {

// The game's time driver: fixed-step updates on the engine's frame loop. Each frame adds the frame's
// game time; every whole step runs the registered callbacks once with the step in milliseconds (at
// most MaxStepsPerFrame steps a frame; a longer stall is dropped, not caught up). Driven by a hidden
// object made with the first registration. Main thread; cleared when an engine ends.
class TimeDriver {
public:
    using Callback = std::function<void(int stepMs)>;
    static constexpr int FixedStepMs = 20;
    static constexpr int MaxStepsPerFrame = 5;

    // Returns the handle (> 0) that clears it.
    static int setFixedUpdate(Callback callback);
    // False when the handle is not registered.
    static bool clearFixedUpdate(int handle);
    static std::size_t count();

    // For the frame driver: one frame of `deltaSeconds`.
    static void tick(double deltaSeconds);
    static void reset();
};

}  // namespace Game
