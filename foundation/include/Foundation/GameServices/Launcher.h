#pragma once

namespace Foundation::GameServices {

// Stage 2 of the start-up.
class Launcher {
public:
    // "AutoInitialized", every package initialised once in order, then the generated registry's
    // before-splash-screen entry.
    static void StartApplication();
    // Kept for callers of the old entry; does nothing.
    static void LaunchApplication() {}
};

}  // namespace Foundation::GameServices
