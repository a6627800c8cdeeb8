#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::CoreEvent {

// A member event of a rule and the count it must reach (in a deferred snapshot: the count reached).
struct CoreEventGroupItem {
    std::string event_name;
    std::int32_t send_threshold = 0;

    // "{event_name:x, send_threshold:3}"
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(CoreEventGroupItem, event_name, send_threshold)

// One remote rule: when every member event has been seen often enough, send event_name.
struct CoreEventCondition {
    std::string event_key;
    std::string event_name;
    double event_begin = 0;
    double event_end = -1;
    double time_limit_begin = 0;
    double time_limit = -1;
    float multi_shots_rate = 1;
    std::string adjust_key;
    bool single_event = false;
    std::vector<CoreEventGroupItem> event_group;

    const std::string& Key() const { return event_key.empty() ? event_name : event_key; }
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(CoreEventCondition, event_key, event_name, event_begin, event_end, time_limit_begin, time_limit,
                    multi_shots_rate, adjust_key, single_event, event_group)

struct CoreEventConditionsDoc {
    std::vector<CoreEventCondition> DataList;
};
SORVEX_SERIALIZABLE(CoreEventConditionsDoc, DataList)

}  // namespace Sorvex::Extension::CoreEvent
