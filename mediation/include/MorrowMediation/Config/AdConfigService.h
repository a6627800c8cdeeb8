#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Config/ConfigData.h"
#include "MorrowMediation/Config/IAdService.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Config {

// The unit groups and global switches in force, and the reporting of configuration refreshes
// ("lib_ad_config_result"). Main thread.
class AdConfigService : public IAdService {
public:
    using GroupProviderFn = std::function<UnitGroupConfig(std::string_view placementId)>;
    using GlobalProviderFn = std::function<ConfigGlobal()>;
    static constexpr std::size_t ReasonLimit = 99;

    static const std::vector<UnitGroupConfig>& EmptyGroups();

    // The groups (none: the empty list) and switches; every unit's OrderIndex is its position.
    void ApplyConfig(std::optional<std::vector<UnitGroupConfig>> groups, ConfigGlobal global);
    // The provider's answer (numbered) when set, else the first group of that id, else the empty group.
    UnitGroupConfig FindGroup(std::string_view placementId) const;
    // The placement app id of the first unit of the network over all groups; nothing when none.
    std::optional<std::string> GetPlacementAppId(Api::Platform platform) const;
    ConfigGlobal GetGlobal() const;
    const std::vector<UnitGroupConfig>& UnitGroups() const noexcept { return unitGroups_; }

    // The "Out" request line before the result; 20000 when the context's group is not its placement's;
    // otherwise the strategy of the group's kind runs through a relay. Then RefreshIfDue. Main thread.
    void LoadInterstitial(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                          OutcomeCallback onResult) override;
    void LoadReward(std::shared_ptr<Request::RequestContext> context, AdCallback onAd, OutcomeCallback onResult) override;
    // A refresh when one is due (after each load).
    void RefreshIfDue();
    // Refreshes and reports the result; never raises.
    Tasks::FireAndForget RefreshAndReport();
    // Sends "lib_ad_config_result": load_time, firstSend, isSuccess, then cc or reason.
    static void ReportConfigResult(const std::optional<ConfigData>& data, std::int64_t loadTime,
                                   std::optional<std::string> reason);

    const GroupProviderFn& GroupProvider() const noexcept { return groupProvider_; }
    void SetGroupProvider(GroupProviderFn provider) { groupProvider_ = std::move(provider); }
    const GlobalProviderFn& GlobalProvider() const noexcept { return globalProvider_; }
    void SetGlobalProvider(GlobalProviderFn provider) { globalProvider_ = std::move(provider); }

    static void NumberUnits(UnitGroupConfig& group);

private:
    void LoadFullScreen(std::shared_ptr<Request::RequestContext> context, AdCallback onAd, OutcomeCallback onResult);

    std::vector<UnitGroupConfig> unitGroups_ = EmptyGroups();
    ConfigGlobal global_;
    GroupProviderFn groupProvider_;
    GlobalProviderFn globalProvider_;
};

}  // namespace MorrowMediation::Config
