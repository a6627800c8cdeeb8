#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MorrowMediation/Clients/IPlatformClient.h"
#include "MorrowMediation/Config/NetworkPlacement.h"

namespace MorrowMediation::Request {

// One network unit a strategy tries: the network object serving it, its configured placement, its
// position in the configured list and the unit id sent to the network.
class AdStepRecord {
public:
    AdStepRecord(std::shared_ptr<Clients::IPlatformClient> platformClient, std::string reqSdkUnitId,
                 Config::NetworkPlacement medium);

    const std::shared_ptr<Clients::IPlatformClient>& PlatformClient() const noexcept { return platformClient_; }
    const Config::NetworkPlacement& Medium() const noexcept { return medium_; }
    std::int32_t AdStep() const noexcept { return adStep_; }
    const std::string& ReqSdkUnitId() const noexcept { return reqSdkUnitId_; }
    const std::string& CsOrderLabel() const noexcept { return csOrderLabel_; }
    void SetCsOrderLabel(std::string label) { csOrderLabel_ = std::move(label); }
    std::int32_t WalkStep() const noexcept { return walkStep_; }
    void SetWalkStep(std::int32_t step) noexcept { walkStep_ = step; }

    std::int32_t PlatformId() const noexcept { return medium_.platform_id; }
    // The configured placement id (not the requested one).
    const std::string& UnitId() const noexcept { return medium_.placement_id; }
    const std::string& AppId() const noexcept { return medium_.placement_app_id; }
    float Ecpm() const noexcept { return medium_.extra_data.ecpm; }

    // 1 for no other; else the other's eCPM compared with this one's (highest first when sorted).
    int CompareTo(const AdStepRecord* other) const noexcept;
    std::string ToString() const;
    // "AdStep: 0, <placement>, ReqSdkUnitId: <id>"
    std::string Describe() const;

private:
    std::shared_ptr<Clients::IPlatformClient> platformClient_;
    Config::NetworkPlacement medium_;
    std::int32_t adStep_;
    std::string reqSdkUnitId_;
    std::string csOrderLabel_;
    std::int32_t walkStep_ = 0;
};

}  // namespace MorrowMediation::Request
