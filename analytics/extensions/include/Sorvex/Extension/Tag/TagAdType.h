#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "MorrowMediation/Api/AdFormat.h"

namespace Sorvex::Extension::Tag {

// Ad types as a set of bits.
enum class TagAdType : std::int32_t { Unknown = 1, Interstitial = 2, Reward = 4, Banner = 8, Native = 16 };

// How a recorded value was acquired: the winning bid of a fill, or the revenue of a shown ad.
enum class AdValueAcquisitionMode : std::int32_t { Unknown = 0, Impression = 1, Fill = 2 };

enum class CalculationMethod : std::int32_t {
    Unknown = 0,
    MaxOverTop = 1,
    MinUnder = 2,
    AverageOverTop = 3,
    AverageUnder = 4
};

// The order in which rules go through the types.
inline constexpr std::array<TagAdType, 5> TagAdTypeOrder = {TagAdType::Banner, TagAdType::Interstitial,
                                                            TagAdType::Native, TagAdType::Reward,
                                                            TagAdType::Unknown};

constexpr bool HasType(std::int32_t bits, TagAdType type) {
    return (bits & static_cast<std::int32_t>(type)) != 0;
}

// Rule texts, exact and case-sensitive: "interstitial", "reward", "banner", "native", "all" (31),
// "iandr" (6); anything else, absent or empty: Unknown.
std::int32_t ParseTagAdType(std::string_view text);
AdValueAcquisitionMode ParseAcquisitionMode(std::string_view text);
CalculationMethod ParseCalculationMethod(std::string_view text);

// The member names ("Banner"); a set of bits as a flags enum writes it ("Interstitial, Reward").
std::string ToString(TagAdType type);
std::string TagAdTypeText(std::int32_t bits);
std::string ToString(AdValueAcquisitionMode mode);
std::string ToString(CalculationMethod method);

// Banner, Interstitial and Reward map to their own type; any other format is Unknown.
TagAdType FromAdFormat(MorrowMediation::Api::AdFormat format);

}  // namespace Sorvex::Extension::Tag
