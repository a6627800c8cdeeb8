#pragma once

namespace Game {

// The session's configuration.
struct SessionConfig {
    // Slots of the resend ring: how many sent requests are kept for resending.
    int resendRingSize = 64;
};

}  // namespace Game
