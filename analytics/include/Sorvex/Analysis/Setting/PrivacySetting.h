/*
 * Keeps the privacy type, version and two document addresses as plain values with defaults.
 */
#pragma once

#include <optional>
#include <string>

#include "Sorvex/Analysis/PrivacyType.h"

namespace Sorvex::Analysis::Setting {

using Analysis::PrivacyType;

struct PrivacySetting {
    Analysis::PrivacyType PrivacyType = Analysis::PrivacyType::DefaultAgree;
    float PrivacyVersion = 1;
    // The default is present, so the address is absent only after being cleared explicitly.
    std::optional<std::string> TermsOfServiceUrl = std::string("https://example.invalid/terms");
    std::optional<std::string> PrivacyPolicyUrl = std::string("https://example.invalid/privacy");

    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
