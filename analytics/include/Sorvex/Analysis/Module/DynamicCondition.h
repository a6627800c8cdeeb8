#pragma once

#include "Sorvex/Analysis/ICondition.h"

namespace Sorvex::Analysis::Module {

class AnalysisModule;

// A sender bound to the module and a platform filter.
class DynamicCondition final : public ICondition {
public:
    DynamicCondition(AnalysisModule* module, ConditionFilter filter) : module_(module), filter_(std::move(filter)) {}

    void SendEvent(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters) override;
    void SetUserProperty(std::string key, std::string value) override;

private:
    AnalysisModule* module_;
    ConditionFilter filter_;
};

}  // namespace Sorvex::Analysis::Module
