#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "Sorvex/Extension/Tag/AdValueRecord.h"
#include "Sorvex/Extension/Tag/EcpmTagRule.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace Sorvex::Extension::Tag {

// A list of event names ("S_Ecpm_Events", the strategy groups' event archives).
struct EventListDoc {
    std::vector<std::string> events;
};
SORVEX_SERIALIZABLE(EventListDoc, events)

// Records the value of every filled and every paid ad per (type, mode) and reports each rule's event
// once for life when the recorded values meet it. Main thread only.
class UserEcpmTagHandler {
public:
    static constexpr const char* RemoteKey = "user_ecpm_event_config";
    static constexpr const char* ReportedArchive = "S_Ecpm_Events";
    static constexpr const char* ExtremesArchive = "S_Tag_Event";
    static constexpr std::size_t MaxRecords = 100;
    static constexpr std::size_t RemovedWhenFull = 50;
    static constexpr double SaveIntervalSeconds = 5.0;

    UserEcpmTagHandler() = delete;

    // Subscribes to the mediation's events (once per engine) and reads the rules.
    static void Initialize(RemoteConfig::IRemoteConfig& remoteConfig, std::int64_t firstOpenTime);

    // The mediation's two events (an ad without a value is ignored).
    static void OnWinnerAdLoaded(const MorrowMediation::Api::AdInfo& info);
    static void OnAdRevenuePaid(const MorrowMediation::Api::AdInfo& info);

    static void Record(TagAdType type, AdValueAcquisitionMode mode, std::int64_t value);
    // Sends the event of every rule not yet reported that matches.
    static void Evaluate(const std::vector<const EcpmTagRule*>& rules);
    static bool Matches(const EcpmTagRule& rule);

    // "S_<Type>_<Mode>".
    static std::string ArchiveName(TagAdType type, AdValueAcquisitionMode mode);
    // The rules in force (absent before Initialize or when the text was empty or unreadable).
    static const std::optional<std::vector<EcpmTagRule>>& Rules();
    // The records of (type, mode) (empty when none).
    static const std::vector<AdValueRecord>& Records(TagAdType type, AdValueAcquisitionMode mode);
};

}  // namespace Sorvex::Extension::Tag
