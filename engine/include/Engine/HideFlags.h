#pragma once

#include "Support/FlagOperators.h"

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

SORVEX_FLAG_OPERATORS(HideFlags)

// Whether every bit of `flag` is set in `flags`.
constexpr bool HasFlag(HideFlags flags, HideFlags flag) noexcept {
    return (flags & flag) == flag;
}

}  // namespace Engine
