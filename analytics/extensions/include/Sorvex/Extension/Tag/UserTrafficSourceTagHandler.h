#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace Sorvex::Extension::Tag {

// One rule of "user_traffic_source": the event to send when the campaign equals the condition.
struct TrafficSourceRule {
    std::string event_name;
    std::string event_condition;
};
SORVEX_SERIALIZABLE(TrafficSourceRule, event_name, event_condition)

// Tags the user by the campaign that brought them, at every start. The campaign is kept under
// "campaign" in the preference archive "S_Tag_Event" for starts without an attribution answer.
class UserTrafficSourceTagHandler {
public:
    static constexpr const char* RemoteKey = "user_traffic_source";

    UserTrafficSourceTagHandler() = delete;

    // Runs once per start on the main thread; returns at once.
    static void Start(RemoteConfig::IRemoteConfig& remoteConfig);
};

}  // namespace Sorvex::Extension::Tag
