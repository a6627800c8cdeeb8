#pragma once

#include <memory>

#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"

namespace Sorvex::Analysis::Core::Utils {

// The four shared service loggers, made at first use from the loaded analysis settings: "Firebase"
// (the Firebase analytics service and the crash package), "Facebook", "Adjust", "AppsFlyer", each at
// its record's LogLevel (an absent record: no level).
class PlatformLoggers {
public:
    static std::shared_ptr<Setting::AnalysisSetting> Setting();
    static Foundation::GameServices::ILogger& FirebaseLogger();
    static Foundation::GameServices::ILogger& FacebookLogger();
    static Foundation::GameServices::ILogger& AdjustLogger();
    static Foundation::GameServices::ILogger& AppsFlyerLogger();

    static void ResetForTests();
};

}  // namespace Sorvex::Analysis::Core::Utils
