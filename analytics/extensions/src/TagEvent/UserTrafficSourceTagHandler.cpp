/*
 * Sends analytics events chosen by the user's attribution campaign. Start launches a detached
 * coroutine that reads a rule list from remote config, awaits the campaign from attribution, falls
 * back to the one kept in preferences, and sends the event of each rule whose condition equals it.
 * An empty or unreadable rule list ends the run before attribution is asked.
 */
#include "Sorvex/Extension/Tag/UserTrafficSourceTagHandler.h"

#include "TagState.h"

#include <optional>
#include <stdexcept>

#include "Foundation/Archive/Archives.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/IAttribution.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"

namespace Sorvex::Extension::Tag {

using Foundation::Archive::Archives;
using Foundation::Archive::IPreferenceArchive;

namespace {

constexpr const char* kCampaignKey = "campaign";

// Gives the bare rule array an object to sit in, because the text is wrapped before it is read.
// The member name has to match the one WrapArray writes.
struct TrafficSourceDoc {
    std::vector<TrafficSourceRule> array;
};
SORVEX_SERIALIZABLE(TrafficSourceDoc, array)

std::vector<TrafficSourceRule> ParseRules(const std::string& text) {
    try {
        return Engine::JsonUtility::FromJson<TrafficSourceDoc>(detail::WrapArray(text)).array;
    } catch (const Engine::JsonException&) {
        return {};
    }
}

Tasks::FireAndForget StartAsync(RemoteConfig::IRemoteConfig* remote) {
    detail::Debug("Initialize UserTrafficSourceTagHandler");
    const std::string text = remote->GetValue(UserTrafficSourceTagHandler::RemoteKey,
                                              RemoteConfig::RemoteSource::Firebase).StringValue();
    detail::Info(std::string(UserTrafficSourceTagHandler::RemoteKey) + " = " + text + ".");
    if (text.empty()) co_return;
    const std::vector<TrafficSourceRule> rules = ParseRules(text);
    if (rules.empty()) {
        detail::Info("user_traffic_source parse to conditions empty.");
        co_return;
    }

    auto* attribution = Core::S::Resolve<Analysis::IAttribution>();
    if (attribution == nullptr) throw std::runtime_error("IAttribution is not registered.");
    auto asking = attribution->GetCampaign();
    std::string campaign = (co_await asking).value_or(std::string());
    detail::Info("获取Campaign===>" + campaign + ".");

    auto prefs = Archives::GetArchive<IPreferenceArchive>(UserEcpmTagHandler::ExtremesArchive);
    if (campaign.empty()) {
        campaign = prefs->GetText(kCampaignKey, std::nullopt).value_or(std::string());
        detail::Info("读取缓存 Campaign===>" + campaign + ".");
    }
    // Stored after the fallback, so a later run in which attribution gives nothing can still match
    // rules on the last known campaign. An empty answer never overwrites it.
    if (!campaign.empty()) prefs->SetText(kCampaignKey, campaign);

    auto* analysis = Core::S::Resolve<Analysis::IAnalysis>();
    if (analysis == nullptr) throw std::runtime_error("IAnalysis is not registered.");
    for (const TrafficSourceRule& rule : rules) {
        // Exact, case-sensitive comparison, and the loop does not stop at a match: two rules for
        // the same campaign send two events. A rule with an empty condition matches when no
        // campaign is known.
        if (rule.event_condition != campaign) continue;
        Analysis::AnalysisExtension::SendEvent(*analysis, rule.event_name, {});
        detail::Info("满足 condition [" + rule.event_condition + "] 上报事件 [" + rule.event_name + "].");
    }
}

}  // namespace

void UserTrafficSourceTagHandler::Start(RemoteConfig::IRemoteConfig& remoteConfig) {
    StartAsync(&remoteConfig);
}

}  // namespace Sorvex::Extension::Tag
