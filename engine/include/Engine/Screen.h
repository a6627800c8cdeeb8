#pragma once

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The host (or a test) changes the resolution, e.g. on rotation.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace Engine
