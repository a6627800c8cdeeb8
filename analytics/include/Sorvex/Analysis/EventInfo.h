#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Sorvex/Analysis/EventParameter.h"

namespace Sorvex::Analysis {

// One event as every receiver sees it: shared, never changed after construction.
class EventInfo {
public:
    EventInfo(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters)
        : EventName(std::move(eventName)), IsSensitivity(isSensitivity), Parameters(std::move(parameters)) {}

    const std::string EventName;
    const bool IsSensitivity;
    const std::vector<EventParameter> Parameters;

    std::tuple<std::string, bool, std::vector<EventParameter>> Deconstruct() const {
        return {EventName, IsSensitivity, Parameters};
    }
    // "level_end => {level(Int64): 3}": the parameters joined by ",".
    std::string ToString() const;
};

using EventInfoPtr = std::shared_ptr<const EventInfo>;

}  // namespace Sorvex::Analysis
