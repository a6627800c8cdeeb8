#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/UserValue/RecordTime.h"
#include "Sorvex/Analysis/UserValue/UserValueRecord.h"

namespace Sorvex::Extension::UserValueEvent {

// The records of one store and the origin of its hours.
struct UserValueRecordSet {
    // UTC ticks; kept in the file through StartDateTimeString.
    std::int64_t StartDateTime = RecordTime::NowTicks();
    std::string StartDateTimeString;
    std::vector<UserValueRecord> RevenueInfos;
    // The activation event names of the bound rules (not kept).
    std::unordered_set<std::string> activationNames;
};
SORVEX_SERIALIZABLE(UserValueRecordSet, StartDateTimeString, RevenueInfos)

}  // namespace Sorvex::Extension::UserValueEvent
