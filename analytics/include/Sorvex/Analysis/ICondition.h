#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sorvex/Analysis/EventParameter.h"
#include "Sorvex/Analysis/Platform.h"

namespace Sorvex::Analysis {

// A sender of events and user properties. Any thread; nothing of the work reaches the caller.
class ICondition {
public:
    // True: the service of that platform takes part.
    using ConditionFilter = std::function<bool(Analysis::Platform)>;

    virtual ~ICondition() = default;
    virtual void SendEvent(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters) = 0;
    virtual void SetUserProperty(std::string key, std::string value) = 0;
};

}  // namespace Sorvex::Analysis
