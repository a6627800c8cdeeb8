#pragma once

namespace Engine {

// The current engine's frame clocks (seconds). Game time is scaled by timeScale; the unscaled and
// real-time clocks are not. In virtual clock mode they all move only when the engine steps.
class Time {
public:
    static int frameCount();
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double timeScale();
    static void SetTimeScale(double scale);  // negative values are taken as 0
};

}  // namespace Engine
