#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace Sorvex::Extension::Tag {

// One strategy of "user_grouping_strategy". A missing time limit reads -1 (none).
struct UserStrategy {
    std::string strategy_group;
    std::vector<std::string> strategy_static_condition;
    std::vector<std::string> strategy_dynamic_condition;
    std::string strategy_current_group;
    std::int32_t strategy_priority = 0;
    std::int32_t strategy_time_limit = -1;
};
SORVEX_SERIALIZABLE(UserStrategy, strategy_group, strategy_static_condition, strategy_dynamic_condition,
                    strategy_current_group, strategy_priority, strategy_time_limit)

// The user's current group ("S_User_Strategy").
struct StrategyGroupState {
    std::string group = "NULL";
    std::int32_t priority = 1;
};
SORVEX_SERIALIZABLE(StrategyGroupState, group, priority)

// Places the user in one strategy group at a time and reports every change as "user_grouping_strategy".
// Main thread only.
class UserStrategyGroup {
public:
    static constexpr const char* RemoteKey = "user_grouping_strategy";
    static constexpr const char* EventName = "user_grouping_strategy";
    static constexpr const char* StateArchive = "S_User_Strategy";
    static constexpr const char* ReportedArchive = "S_Strategy_Reported_Events";
    static constexpr const char* CaredArchive = "S_Strategy_Cared_Events";
    // Group changes one trigger (an event, the hourly tick) may make before the next is cut.
    static constexpr int MaxChangesPerTrigger = 8;
    static constexpr double CheckIntervalSeconds = 3600.0;

    UserStrategyGroup() = delete;

    static void StartListeningEvents(Analysis::IAnalysis* analysis);
    // Reads the strategies and handles the events seen so far; returns at once.
    static void Start(RemoteConfig::IRemoteConfig& remoteConfig, std::int64_t firstOpenTime);

    // Applies the first strategy that matches the current state. A check asked for during one runs after
    // it has returned.
    static void Check();
    static bool Match(const UserStrategy& strategy, const StrategyGroupState& state);
    static void Apply(const UserStrategy& strategy);

    static StrategyGroupState CurrentState();
};

}  // namespace Sorvex::Extension::Tag
