#pragma once

#include <string>

namespace Engine {

// A display mode.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    // "1080 x 1920 @ 60Hz", as the engine prints it.
    std::string ToString() const;
};

}  // namespace Engine
