#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventCondition.h"
#include "Sorvex/Analysis/CoreEvent/SerializableDictionary.h"

namespace Sorvex::Extension::CoreEvent {

// A deferred report: every member's count when the rule was fulfilled.
struct CoreEventGroupSnapshot {
    std::vector<CoreEventGroupItem> DataList;
};
SORVEX_SERIALIZABLE(CoreEventGroupSnapshot, DataList)

// The persisted state of one rule.
struct CoreEventRecord {
    static constexpr std::size_t SnapshotLimit = 50;

    std::string eventKey;
    std::string EventName;
    SerializableDictionary<std::string, std::int32_t> CoreDict;
    bool IsAced = false;
    // Attached at every start by the merge; absent when the rule list no longer names the key.
    std::optional<CoreEventCondition> condition;
    std::vector<CoreEventGroupSnapshot> CoreEventGroupStorage;

    // "{EventKey:k, EventName:n, CoreEventCondition:...}"
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(CoreEventRecord, eventKey, EventName, CoreDict, IsAced, CoreEventGroupStorage)

}  // namespace Sorvex::Extension::CoreEvent
