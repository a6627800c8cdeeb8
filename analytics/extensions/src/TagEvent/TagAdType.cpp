/*
 * Translates between the rule texts of the remote config, the enums and their printed names, and
 * compiles a rule item into its typed form. The parsers never fail: a text they do not know
 * becomes Unknown, and Compile is where such a rule is turned away. Ad types are handled as bits,
 * so one number can stand for several.
 */
#include "Sorvex/Extension/Tag/TagAdType.h"

#include "Sorvex/Extension/Tag/EcpmTagRule.h"

namespace Sorvex::Extension::Tag {

std::int32_t ParseTagAdType(std::string_view text) {
    if (text == "interstitial") return static_cast<std::int32_t>(TagAdType::Interstitial);
    if (text == "reward") return static_cast<std::int32_t>(TagAdType::Reward);
    if (text == "banner") return static_cast<std::int32_t>(TagAdType::Banner);
    if (text == "native") return static_cast<std::int32_t>(TagAdType::Native);
    // All five bits, 1 + 2 + 4 + 8 + 16. The Unknown bit is among them, so HasType also accepts an
    // ad of Unknown type.
    if (text == "all") return 31;
    // Interstitial 2 plus Reward 4.
    if (text == "iandr") return 6;
    // Unknown is the bit 1, not 0, so the result is never an empty set.
    return static_cast<std::int32_t>(TagAdType::Unknown);
}

AdValueAcquisitionMode ParseAcquisitionMode(std::string_view text) {
    if (text == "impression") return AdValueAcquisitionMode::Impression;
    if (text == "fill") return AdValueAcquisitionMode::Fill;
    return AdValueAcquisitionMode::Unknown;
}

CalculationMethod ParseCalculationMethod(std::string_view text) {
    if (text == "max_overtop") return CalculationMethod::MaxOverTop;
    if (text == "min_under") return CalculationMethod::MinUnder;
    if (text == "average_overtop") return CalculationMethod::AverageOverTop;
    if (text == "average_under") return CalculationMethod::AverageUnder;
    return CalculationMethod::Unknown;
}

std::string ToString(TagAdType type) {
    switch (type) {
        case TagAdType::Unknown: return "Unknown";
        case TagAdType::Interstitial: return "Interstitial";
        case TagAdType::Reward: return "Reward";
        case TagAdType::Banner: return "Banner";
        case TagAdType::Native: return "Native";
    }
    // Reached only by a number cast to the enum that has no name of its own, such as 6 for two
    // types together; it prints as "6".
    return std::to_string(static_cast<std::int32_t>(type));
}

// As a flags enum prints: the member names in ascending value, joined by ", ".
std::string TagAdTypeText(std::int32_t bits) {
    constexpr std::int32_t known = 31;
    // Zero has no names, and a bit outside the five known ones would be missing from the list, so
    // the plain number is printed: 34 gives "34", not "Interstitial".
    if (bits == 0 || (bits & ~known) != 0) return std::to_string(bits);
    std::string text;
    // Doubling visits 1, 2, 4, 8 and 16 in turn; for 6 that adds "Interstitial" and then ",
    // Reward".
    for (std::int32_t bit = 1; bit <= 16; bit <<= 1) {
        if ((bits & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += ToString(static_cast<TagAdType>(bit));
    }
    return text;
}

std::string ToString(AdValueAcquisitionMode mode) {
    switch (mode) {
        case AdValueAcquisitionMode::Unknown: return "Unknown";
        case AdValueAcquisitionMode::Impression: return "Impression";
        case AdValueAcquisitionMode::Fill: return "Fill";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

std::string ToString(CalculationMethod method) {
    switch (method) {
        case CalculationMethod::Unknown: return "Unknown";
        case CalculationMethod::MaxOverTop: return "MaxOverTop";
        case CalculationMethod::MinUnder: return "MinUnder";
        case CalculationMethod::AverageOverTop: return "AverageOverTop";
        case CalculationMethod::AverageUnder: return "AverageUnder";
    }
    return std::to_string(static_cast<std::int32_t>(method));
}

TagAdType FromAdFormat(MorrowMediation::Api::AdFormat format) {
    using MorrowMediation::Api::AdFormat;
    switch (format) {
        case AdFormat::Banner: return TagAdType::Banner;
        case AdFormat::Interstitial: return TagAdType::Interstitial;
        case AdFormat::Reward: return TagAdType::Reward;
        default: return TagAdType::Unknown;
    }
}

std::optional<EcpmTagRule> EcpmTagRule::Compile(const EcpmTagRuleItem& item) {
    EcpmTagRule rule;
    rule.EventName = item.event_name;
    rule.AdType = ParseTagAdType(item.ad_type);
    rule.Threshold = item.ecpm_threshold;
    rule.Method = ParseCalculationMethod(item.calculation_method);
    rule.Mode = ParseAcquisitionMode(item.ad_value_acquisition_mode);
    rule.TimeLimit = item.time_limit;
    rule.TimesLimit = item.times_limit;
    // AdType is compared as a whole, so 31 passes although it contains the Unknown bit. The name,
    // threshold and limits are copied as they are and have no say here.
    if (rule.Method == CalculationMethod::Unknown || rule.Mode == AdValueAcquisitionMode::Unknown ||
        rule.AdType == static_cast<std::int32_t>(TagAdType::Unknown))
        return std::nullopt;
    return rule;
}

}  // namespace Sorvex::Extension::Tag
