#pragma once

#include <cstdint>
#include <string>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/AdValue.h"

namespace MorrowMediation::Api {
inline namespace Model {

// An ad as the game and the analytics extensions see it in the revenue and winner events.
class AdInfo {
public:
    AdInfo() = default;
    AdInfo(Api::AdFormat format, std::int32_t platform, std::string unitId, Api::AdValue value)
        : AdFormat(format), Platform(platform), UnitId(std::move(unitId)), AdValue(std::move(value)) {}

    Api::AdFormat AdFormat = Api::AdFormat::UnKnown;
    // The network id of the unit that served the ad (a Platform value).
    std::int32_t Platform = 0;
    std::string UnitId;
    Api::AdValue AdValue;
    std::string PlacementName;
    // The network that really served; -1 when not set.
    std::int32_t NetworkId = -1;
    std::string NetworkName;
    std::string NetworkPlacement;

    // "AdInfo => AdFormat: Banner, Platform: 50002, UnitId: ..., AdValue: Value: 1, CurrencyCode: USD, ..."
    std::string ToString() const;
};

}  // namespace Model
}  // namespace MorrowMediation::Api
