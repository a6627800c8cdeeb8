#pragma once

#include <cstdint>

namespace Engine {

// The keys both user-interface toolkits react to (values as the engine numbers them).
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 97,
    C = 99,
    V = 118,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
};

// Modifier keys held during an event (flags).
enum class EventModifiers : std::uint32_t {
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

constexpr EventModifiers operator|(EventModifiers a, EventModifiers b) noexcept {
    return static_cast<EventModifiers>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr EventModifiers operator&(EventModifiers a, EventModifiers b) noexcept {
    return static_cast<EventModifiers>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

}  // namespace Engine
