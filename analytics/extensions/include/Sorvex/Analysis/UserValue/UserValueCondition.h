#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::UserValueEvent {

// One remote rule of a user value store. Hours count from the record set's start.
struct UserValueCondition {
    // The rule's identity; empty: event_name serves.
    std::string event_key;
    // Accumulated revenue that fires; negative: never.
    double value_threshold = -1;
    // Events per firing: the integer part, and one more with the chance of the fraction.
    float multi_shots_rate = 1;
    std::string event_name;
    // End of the report window (inclusive); negative: open.
    std::int32_t time_limit = -1;
    std::string adjust_key;
    bool single_event = false;
    // Set: reports wait until an analytics event of this name has been sent.
    std::string activate_event_name;
    std::int32_t value_begin = 0;
    std::int32_t value_end = -1;
    std::int32_t time_limit_begin = 0;
    float value_rate = 1;
    // Ad networks whose revenue counts; absent: every one, empty: none. Purchases always count.
    std::optional<std::vector<std::int32_t>> target_platforms;

    // The rule's record key.
    const std::string& Key() const { return event_key.empty() ? event_name : event_key; }
    // "value_threshold: 1, multi_shots_rate: 1, event_name: x, time_limit: -1, single_event:False, activate_event_name: "
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(UserValueCondition, event_key, value_threshold, multi_shots_rate, event_name, time_limit,
                    adjust_key, single_event, activate_event_name, value_begin, value_end, time_limit_begin,
                    value_rate, target_platforms)

// The rules last received.
struct UserValueConditionsDoc {
    std::vector<UserValueCondition> DataList;
};
SORVEX_SERIALIZABLE(UserValueConditionsDoc, DataList)

}  // namespace Sorvex::Extension::UserValueEvent
