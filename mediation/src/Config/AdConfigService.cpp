/*
 * Keeps the placement groups and global settings in memory and answers lookups on them.
 * ApplyConfig replaces both and numbers the units; the Find and Get methods then read that state,
 * with FindGroup and GetGlobal preferring a provider function when one is set. A due refresh runs
 * as a detached coroutine that times the fetch and sends its outcome to analytics; it leaves the
 * stored groups and settings as they are.
 */
#include "MorrowMediation/Config/AdConfigService.h"

#include "MorrowMediation/Config/AdServiceDecorator.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Core/AnalyticsBridge.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Config {

// The wrapped service is read from the controller once, at construction.
AdServiceDecorator::AdServiceDecorator() : inner_(Core::MediationController::Instance().AdService()) {}

const std::vector<UnitGroupConfig>& AdConfigService::EmptyGroups() {
    static const std::vector<UnitGroupConfig> empty;
    return empty;
}

// Order indexes follow list position from 0, so three units get 0, 1 and 2. Any earlier numbers
// are overwritten.
void AdConfigService::NumberUnits(UnitGroupConfig& group) {
    std::int32_t index = 0;
    for (NetworkPlacement& unit : group.Networks()) unit.SetOrderIndex(index++);
}

// Missing groups clear the stored list, so groups from an earlier config do not linger.
void AdConfigService::ApplyConfig(std::optional<std::vector<UnitGroupConfig>> groups, ConfigGlobal global) {
    unitGroups_ = groups ? std::move(*groups) : EmptyGroups();
    global_ = std::move(global);
    for (UnitGroupConfig& group : unitGroups_) NumberUnits(group);
}

// Returns a copy. Provider groups are numbered on each call because they never pass through
// ApplyConfig, which numbers the stored ones.
UnitGroupConfig AdConfigService::FindGroup(std::string_view placementId) const {
    if (groupProvider_) {
        UnitGroupConfig group = groupProvider_(placementId);
        NumberUnits(group);
        return group;
    }
    for (const UnitGroupConfig& group : unitGroups_) {
        if (group.PlacementId() == placementId) return group;
    }
    // An unknown placement gives a default-constructed group, not an error.
    return {};
}

// The first unit of the platform, in group and then unit order, decides the answer, even if its
// app id is empty.
std::optional<std::string> AdConfigService::GetPlacementAppId(Api::Platform platform) const {
    for (const UnitGroupConfig& group : unitGroups_) {
        for (const NetworkPlacement& unit : group.Networks()) {
            if (unit.Platform() == platform) return unit.PlacementAppId();
        }
    }
    return std::nullopt;
}

ConfigGlobal AdConfigService::GetGlobal() const {
    return globalProvider_ ? globalProvider_() : global_;
}

void AdConfigService::RefreshIfDue() {
    if (MediationConfigFetcher::ShouldRefresh()) RefreshAndReport();
}

Tasks::FireAndForget AdConfigService::RefreshAndReport() {
    const std::int64_t start = Core::EpochTime::NowMillis();
    std::optional<ConfigData> data;
    std::optional<std::string> reason;
    try {
        Tasks::Task<std::optional<ConfigData>> refresh = MediationConfigFetcher::RefreshAsync();
        data = co_await refresh;
        // A fetch can succeed without data; the text "null" tells that case apart from a thrown
        // error.
        if (!data) reason = "null";
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = Tasks::DescribeException(std::current_exception());
    }
    // Success and failure both end here, so each refresh sends one event.
    ReportConfigResult(data, Core::EpochTime::NowMillis() - start, std::move(reason));
}

void AdConfigService::ReportConfigResult(const std::optional<ConfigData>& data, std::int64_t loadTime,
                                         std::optional<std::string> reason) {
    // The flag is set by the first report whatever its outcome, so a failed first refresh also
    // uses up firstSend.
    const bool firstSend = !MediationKeyStore::IsAdConfigReported();
    if (firstSend) MediationKeyStore::SetAdConfigReported();
    std::vector<Core::AnalyticsParameter> parameters;
    parameters.emplace_back("load_time", loadTime);
    parameters.emplace_back("firstSend", firstSend ? "true" : "false");
    parameters.emplace_back("isSuccess", data ? "true" : "false");
    if (data && !data->IpCountry().empty()) parameters.emplace_back("cc", data->IpCountry());
    if (!data && reason && !reason->empty()) {
        parameters.emplace_back("reason", Support::DotNet::Utf16Truncate(*reason, ReasonLimit));
    }
    Core::AnalyticsBridge::Send("lib_ad_config_result", std::move(parameters));
}

}  // namespace MorrowMediation::Config
