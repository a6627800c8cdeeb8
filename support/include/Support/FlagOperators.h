#pragma once

#include <type_traits>

// The bitwise operators of a flags enum class, defined once: |, &, ~, |= and &=, on the underlying
// integer. Place it after the enum, in the enum's namespace.
#define SORVEX_FLAG_OPERATORS(Flags)                                                        \
    constexpr Flags operator|(Flags a, Flags b) noexcept {                                  \
        using U = std::underlying_type_t<Flags>;                                            \
        return static_cast<Flags>(static_cast<U>(a) | static_cast<U>(b));                   \
    }                                                                                       \
    constexpr Flags operator&(Flags a, Flags b) noexcept {                                  \
        using U = std::underlying_type_t<Flags>;                                            \
        return static_cast<Flags>(static_cast<U>(a) & static_cast<U>(b));                   \
    }                                                                                       \
    constexpr Flags operator~(Flags a) noexcept {                                           \
        using U = std::underlying_type_t<Flags>;                                            \
        return static_cast<Flags>(~static_cast<U>(a));                                      \
    }                                                                                       \
    constexpr Flags& operator|=(Flags& a, Flags b) noexcept { return a = a | b; }           \
    constexpr Flags& operator&=(Flags& a, Flags b) noexcept { return a = a & b; }
