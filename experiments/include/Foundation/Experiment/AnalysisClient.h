#pragma once

#include <optional>
#include <string>

#include "Foundation/Experiment/IExperiment.h"

namespace Sorvex::Analysis {
class IAnalysis;
}

namespace Foundation::Experiment {

// The package's road to analytics (the analysis package resolved on first use). Nothing is sent while
// no analysis package is registered.
class AnalysisClient {
public:
    // "join_exp" with current_group, source and referrer ("null" when absent), then the Info line.
    static void ReportExpGroup(const IExperiment& experiment, const std::optional<std::string>& referrer);
    // An event with the one text parameter "exp".
    static void SendExpEvent(const std::string& eventName, const std::string& exp);
    static void SetUserProperty(const std::string& key, const std::string& value);
    // "12b" for group B of id 12; "12n" for a remote experiment without a group; a local one without a
    // group raises.
    static std::string GetReportingMsg(const IExperiment& experiment);

    static Sorvex::Analysis::IAnalysis* Analysis();
};

}  // namespace Foundation::Experiment
