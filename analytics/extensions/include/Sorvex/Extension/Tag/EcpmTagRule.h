#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/JsonUtility.h"
#include "Sorvex/Extension/Tag/TagAdType.h"

namespace Sorvex::Extension::Tag {

// One rule of "user_ecpm_event_config" as the remote JSON carries it. A missing window reads -1 (none).
struct EcpmTagRuleItem {
    std::string event_name;
    std::string ad_type;
    float ecpm_threshold = 0;
    std::string calculation_method;
    std::string ad_value_acquisition_mode;
    std::int32_t time_limit = -1;
    std::int32_t times_limit = 0;
};
SORVEX_SERIALIZABLE(EcpmTagRuleItem, event_name, ad_type, ecpm_threshold, calculation_method,
                    ad_value_acquisition_mode, time_limit, times_limit)

// A compiled rule.
struct EcpmTagRule {
    std::string EventName;
    std::int32_t AdType = static_cast<std::int32_t>(TagAdType::Unknown);
    float Threshold = 0;
    CalculationMethod Method = CalculationMethod::Unknown;
    AdValueAcquisitionMode Mode = AdValueAcquisitionMode::Unknown;
    std::int32_t TimeLimit = -1;
    std::int32_t TimesLimit = 0;

    // Absent when the method, the type or the mode is Unknown.
    static std::optional<EcpmTagRule> Compile(const EcpmTagRuleItem& item);
};

}  // namespace Sorvex::Extension::Tag
