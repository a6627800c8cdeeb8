#pragma once

namespace Engine::UIElements {

// A style length: panel units, a percentage of the parent's content box, or automatic.
struct Length {
    enum class Unit { Pixel, Percent, Auto };
    float value = 0.0f;
    Unit unit = Unit::Pixel;

    static Length Pixels(float v) noexcept { return {v, Unit::Pixel}; }
    static Length Percent(float v) noexcept { return {v, Unit::Percent}; }
    static Length Auto() noexcept { return {0.0f, Unit::Auto}; }
    bool IsAuto() const noexcept { return unit == Unit::Auto; }
    // The length against a reference size (for percentages); auto gives the fallback.
    float Resolve(float reference, float fallback) const noexcept {
        switch (unit) {
            case Unit::Pixel: return value;
            case Unit::Percent: return reference * value / 100.0f;
            case Unit::Auto: return fallback;
        }
        return fallback;
    }
    friend bool operator==(const Length&, const Length&) = default;
};

}  // namespace Engine::UIElements
