#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventRecord.h"
#include "Sorvex/Analysis/UserValue/RecordTime.h"

namespace Sorvex::Extension::CoreEvent {

// Every record, in order of first appearance (never removed), and the origin of the hours.
struct CoreEventRecordSet {
    std::int64_t StartDateTime = RecordTime::NowTicks();
    std::string StartDateTimeString;
    std::vector<CoreEventRecord> CoreEventInfos;
    // Every member event name of the current rules (not kept).
    std::unordered_set<std::string> caredNames;
};
SORVEX_SERIALIZABLE(CoreEventRecordSet, StartDateTimeString, CoreEventInfos)

}  // namespace Sorvex::Extension::CoreEvent
