#pragma once

#include <cstdint>
#include <string>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Config/IOrderIndex.h"
#include "MorrowMediation/Config/UnitPerformanceStats.h"

namespace MorrowMediation::Config {

// One network unit of a unit group. OrderIndex is not part of the document.
struct NetworkPlacement final : IOrderIndex {
    std::int32_t platform_id = 0;
    std::string placement_app_id;
    std::string placement_id;
    UnitPerformanceStats extra_data;

    Api::Platform Platform() const noexcept { return static_cast<Api::Platform>(platform_id); }
    const std::string& PlacementAppId() const noexcept { return placement_app_id; }
    const std::string& PlacementId() const noexcept { return placement_id; }
    const UnitPerformanceStats& Stats() const noexcept { return extra_data; }
    void SetPlatform(Api::Platform platform) noexcept { platform_id = static_cast<std::int32_t>(platform); }
    void SetPlacementId(std::string id) { placement_id = std::move(id); }
    void SetStats(const UnitPerformanceStats& stats) { extra_data = stats; }
    std::int32_t OrderIndex() const override { return orderIndex_; }
    void SetOrderIndex(std::int32_t index) override { orderIndex_ = index; }

    // The other's ecpm compared with this one's: sorting by it puts the highest price first.
    int CompareTo(const NetworkPlacement& other) const noexcept;
    // The Adx twin of an AdMob unit: platform Adx, OrderIndex 0, monitorSuccess false while the ad
    // monitor is on.
    NetworkPlacement AsAdxPlacement() const;
    std::string ToString() const;

private:
    std::int32_t orderIndex_ = 0;
};
SORVEX_SERIALIZABLE(NetworkPlacement, platform_id, placement_app_id, placement_id, extra_data)

}  // namespace MorrowMediation::Config
