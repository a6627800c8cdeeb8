#pragma once

namespace Engine {

// Values as the engine numbers them.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The host (or a test) changes the resolution, e.g. on rotation.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Landscape-left when the screen is wider than high, else portrait, unless the host (or a test)
    // set one; SetOrientation(Unknown) plays a device that cannot tell yet.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Back to following the resolution.
    static void ClearOrientation();
};

}  // namespace Engine
