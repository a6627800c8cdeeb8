#pragma once

#include <cstdint>

namespace Foundation::GameServices::Annotation {

enum class BuildTarget : std::int32_t { Editor = 1, Android = 2, IPhonePlayer = 4 };

constexpr BuildTarget operator|(BuildTarget a, BuildTarget b) noexcept {
    return static_cast<BuildTarget>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// Settings-generator note: the builds a package's settings are generated for.
struct PackageBuildTarget {
    BuildTarget Target = BuildTarget::Editor | BuildTarget::Android | BuildTarget::IPhonePlayer;
};

}  // namespace Foundation::GameServices::Annotation
