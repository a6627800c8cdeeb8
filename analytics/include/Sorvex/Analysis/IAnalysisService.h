#pragma once

#include <string>

#include "Sorvex/Analysis/EventInfo.h"
#include "Sorvex/Analysis/Platform.h"
#include "Sorvex/Analysis/PropertyInfo.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Analysis {

class IAnalysis;

// One analytics service inside the analysis package.
class IAnalysisService {
public:
    virtual ~IAnalysisService() = default;
    virtual std::string AnalysisName() const = 0;
    virtual Analysis::Platform Platform() const = 0;
    virtual void OnSendEvent(IAnalysis* sender, const EventInfoPtr& info) = 0;
    virtual void OnSetUserProperty(IAnalysis* sender, const PropertyInfo& info) = 0;
    // Campaign data found by the service (the analytics services never raise it).
    virtual Tasks::AtomicEvent<Analysis::Platform, const std::string&>& CampaignEvent() = 0;
};

}  // namespace Sorvex::Analysis
