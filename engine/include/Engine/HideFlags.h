#pragma once

#include <type_traits>

namespace Engine {

// How an object shows in the editor and whether it is saved; same bits as the engine's own flags.
enum class HideFlags : unsigned {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) noexcept {
    return static_cast<HideFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) noexcept {
    return static_cast<HideFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr HideFlags operator~(HideFlags a) noexcept {
    return static_cast<HideFlags>(~static_cast<unsigned>(a) & 63u);
}
constexpr HideFlags& operator|=(HideFlags& a, HideFlags b) noexcept {
    return a = a | b;
}
constexpr HideFlags& operator&=(HideFlags& a, HideFlags b) noexcept {
    return a = a & b;
}
// Whether every bit of `flag` is set in `flags`.
constexpr bool HasFlag(HideFlags flags, HideFlags flag) noexcept {
    return (flags & flag) == flag;
}

}  // namespace Engine
