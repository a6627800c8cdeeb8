/*
 * Turns the API's enums and value objects into text for log lines and messages. Enum names come
 * from switches over the known members, and a value outside them prints as its number, so an
 * unknown value still gives readable text. AdInfo's text is put together from the other
 * conversions here.
 */
#include <string>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "MorrowMediation/Api/AdPosition.h"
#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Api/Platform.h"

namespace MorrowMediation::Api {
inline namespace Model {

std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::UnKnown:
            return "UnKnown";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Reward:
            return "Reward";
    }
    // Reached when an integer cast to the enum matches no case; its decimal digits are returned.
    return std::to_string(static_cast<std::int32_t>(format));
}

std::optional<std::string> MemberName(Platform platform) {
    switch (platform) {
        case Platform::CoreFramework:
            return "CoreFramework";
        case Platform::Facebook:
            return "Facebook";
        case Platform::Admob:
            return "Admob";
        case Platform::Adx:
            return "Adx";
        case Platform::Applovin:
            return "Applovin";
        case Platform::Aps:
            return "Aps";
    }
    // The empty result lets a caller tell an unknown platform from a named one; ToString below
    // falls back to digits on it.
    return std::nullopt;
}

std::string ToString(Platform platform) {
    if (auto name = MemberName(platform)) return *name;
    return std::to_string(static_cast<std::int32_t>(platform));
}

const std::vector<Platform>& AllPlatforms() {
    // Built at the first call and shared by later ones. A new platform has to be added here as
    // well as in MemberName.
    static const std::vector<Platform> all = {Platform::CoreFramework, Platform::Facebook, Platform::Admob,
                                              Platform::Adx,           Platform::Applovin, Platform::Aps};
    return all;
}

std::string ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::Center:
            return "Center";
    }
    return std::to_string(static_cast<std::int32_t>(position));
}

std::string AdValue::ToString() const {
    return "Value: " + std::to_string(Value) + ", CurrencyCode: " + CurrencyCode;
}

std::string AdInfo::ToString() const {
    // Api:: is needed because the member ToString hides the free functions. Platform is an integer
    // in this class, so it prints as a number, not as a name.
    return "AdInfo => AdFormat: " + Api::ToString(AdFormat) + ", Platform: " + std::to_string(Platform) +
           ", UnitId: " + UnitId + ", AdValue: " + AdValue.ToString() + ", PlacementName: " + PlacementName +
           ", NetworkId: " + std::to_string(NetworkId) + ", NetworkName: " + NetworkName +
           ", NetworkPlacement: " + NetworkPlacement;
}

}  // namespace Model
}  // namespace MorrowMediation::Api
