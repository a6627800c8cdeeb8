#pragma once

#include <cstdint>

#include "Sorvex/Analysis/Setting/ConfigKeyValue.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::Module {

// The periodic report windows: whether an event with a window may be sent now. Main thread.
class PeriodCondition {
public:
    static constexpr const char* ArchiveName = "analysis_send_time";

    // False for a duration of 0 or less or a blank key; else whether start + duration hours is at least
    // now. FirstSendTime stores the first test's time under the key. std::out_of_range for an unknown
    // tick type ("type").
    static bool Test(const Setting::ConfigKeyValue& entry);
    // The app's last update time, asked from the phone once per process.
    static std::int64_t LastUpdateTime();
    // Opens the first-send archive in the background (Test opens it on first need otherwise).
    static Tasks::Task<> OpenArchiveAsync();

    static void ResetForTests();
};

}  // namespace Sorvex::Analysis::Module
