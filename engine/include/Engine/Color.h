#pragma once

namespace Engine {

// Channels 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
