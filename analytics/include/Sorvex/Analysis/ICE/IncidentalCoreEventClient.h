#pragma once

namespace Sorvex::Analysis {
class ICondition;
}

namespace Sorvex::Analysis::ICE {

// The start-up user properties: "activedays" (when above 0), "lib_first_open_timestamp", "installDays".
class IncidentalCoreEventClient {
public:
    static void StartAnalysis(ICondition& analysis);
};

}  // namespace Sorvex::Analysis::ICE
