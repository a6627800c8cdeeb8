/*
 * Collects one network's placement ids from the unit group configs, sorted by ad format, and saves
 * the Applovin ids as JSON text in the preferences. BuildPlacementIdMap does the collecting and,
 * in a debug package, adds the network client's test ids. SaveApplovinPlacementIds fixes the
 * platform and the three formats, then logs and stores the result.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"

namespace MorrowMediation::Config {

namespace {

constexpr const char* PlacementIdsKey = "key_applovin_placement_ids";

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::vector<std::pair<Api::AdFormat, std::vector<std::string>>> MediationPrefs::BuildPlacementIdMap(
    const std::vector<UnitGroupConfig>& groups, Api::Platform platform, const std::vector<Api::AdFormat>& formats) {
    std::vector<std::pair<Api::AdFormat, std::vector<std::string>>> map;
    try {
        // Each format gets its list up front, which fixes the order of the result and keeps
        // formats without ids in it. Groups of any other format are skipped below.
        for (const Api::AdFormat format : formats) map.emplace_back(format, std::vector<std::string>{});
        for (const UnitGroupConfig& group : groups) {
            const auto list = std::find_if(map.begin(), map.end(),
                                           [&group](const auto& entry) { return entry.first == group.AdFormat(); });
            if (list == map.end()) continue;
            for (const NetworkPlacement& unit : group.Networks()) {
                // Ids keep the order in which they are first met; one that appears in several
                // groups is stored once.
                if (unit.Platform() == platform && !Holds(list->second, unit.PlacementId())) {
                    list->second.push_back(unit.PlacementId());
                }
            }
        }
    } catch (const std::exception&) {
        // The map built so far is used.
        Core::MediationLog::Info("初始化{platform}平台信息: 获取placement_id失败");
    }
    if (!Core::MediationController::Instance().DebugPackage()) return map;
    // Test mode: each configured id's test id, and the one for an empty id.
    for (auto& [format, list] : map) {
        // Iterates over a copy because push_back on list could invalidate the loop's iterators. It
        // also keeps new test ids from being looked up in turn.
        std::vector<std::string> ids = list;
        ids.emplace_back();
        for (const std::string& id : ids) {
            const auto client = Clients::PlatformRegistry::Get(platform);
            if (!client) continue;
            const std::string testId = client->GetTestUnitId(format, id);
            // With list "a" and the client answering "t" for both "a" and the empty id, the result
            // is "a", "t": the second "t" is already held.
            if (!Core::MediationCommon::IsBlank(testId) && !Holds(list, testId)) list.push_back(testId);
        }
    }
    return map;
}

void MediationPrefs::SaveApplovinPlacementIds(const std::vector<UnitGroupConfig>& groups) {
    const auto map = BuildPlacementIdMap(groups, Api::Platform::Applovin,
                                         {Api::AdFormat::Banner, Api::AdFormat::Interstitial, Api::AdFormat::Reward});
    // ordered_json keeps insertion order, so the keys follow the format order given above. A
    // format without ids is written as an empty array.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [format, list] : map) json[Api::ToString(format)] = list;
    const std::string text = json.dump();
    Core::MediationLog::Info("初始化 " + Api::ToString(Api::Platform::Applovin) + " 平台信息: " + text);
    Store().Set(ConfigurationGroup, PlacementIdsKey, text);
}

}  // namespace MorrowMediation::Config
