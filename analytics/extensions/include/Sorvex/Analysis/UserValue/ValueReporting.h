#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sorvex/Analysis/EventParameter.h"

namespace Sorvex::Extension {

// Where the value and core event records report: the analysis package (events, not sensitive) and the
// attribution package (tokens and revenues). The extensions hand their records the one that the
// service locator gives; tests and benchmarks hand in their own.
class IValueReporting {
public:
    virtual ~IValueReporting() = default;
    virtual void SendEvent(std::string eventName, std::vector<Analysis::EventParameter> parameters) = 0;
    virtual void TrackEvent(std::string eventToken, std::string eventName) = 0;
    virtual void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) = 0;
};

// IAnalysis and IAttribution as the service locator gives them now; a missing package drops its calls.
std::shared_ptr<IValueReporting> ResolveValueReporting();

}  // namespace Sorvex::Extension
