#pragma once

#include <cstdint>

namespace Sorvex::Analysis {

// Which privacy page to open.
enum class PrivacyAgreementType : std::int32_t { TermsOfService = 0, PrivacyPolicy = 1 };

}  // namespace Sorvex::Analysis
