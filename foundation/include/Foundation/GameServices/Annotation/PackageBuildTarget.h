#pragma once

#include <cstdint>

#include "Support/FlagOperators.h"

namespace Foundation::GameServices::Annotation {

enum class BuildTarget : std::int32_t { Editor = 1, Android = 2, IPhonePlayer = 4 };

SORVEX_FLAG_OPERATORS(BuildTarget)

// Settings-generator note: the builds a package's settings are generated for.
struct PackageBuildTarget {
    BuildTarget Target = BuildTarget::Editor | BuildTarget::Android | BuildTarget::IPhonePlayer;
};

}  // namespace Foundation::GameServices::Annotation
