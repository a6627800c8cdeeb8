#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/UserValue/UserValueCondition.h"

namespace Sorvex::Extension::UserValueEvent {

// The persisted state of one rule: its running total and the firings waiting to be reported.
struct UserValueRecord {
    static constexpr std::size_t RevenueStorageLimit = 256;

    std::string eventKey;
    std::string EventName;
    bool IsAced = false;
    double TotalRevenue = 0;
    bool IsActivated = false;
    std::vector<double> RevenueStorage;
    // The rule bound at this start; absent when the rule list no longer names the key.
    std::optional<UserValueCondition> condition;

    const std::string& Key() const { return eventKey.empty() ? EventName : eventKey; }
    // "{EventName:x, TotalRevenue:0.5}"
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(UserValueRecord, eventKey, EventName, IsAced, TotalRevenue, IsActivated, RevenueStorage)

}  // namespace Sorvex::Extension::UserValueEvent
