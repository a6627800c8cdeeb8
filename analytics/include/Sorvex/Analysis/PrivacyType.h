#pragma once

#include <cstdint>

namespace Sorvex::Analysis {

// DefaultAgree: the user counts as agreeing, the pages only inform. AgreeOrRefused: the privacy policy
// page asks to agree or refuse.
enum class PrivacyType : std::int32_t { DefaultAgree = 0, AgreeOrRefused = 1 };

const char* ToString(PrivacyType type) noexcept;

}  // namespace Sorvex::Analysis
