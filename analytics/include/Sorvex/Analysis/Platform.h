#pragma once

#include <cstdint>

namespace Sorvex::Analysis {

// The analytics services.
enum class Platform : std::int32_t { Firebase = 1, Facebook = 2 };

const char* ToString(Platform platform) noexcept;

}  // namespace Sorvex::Analysis
