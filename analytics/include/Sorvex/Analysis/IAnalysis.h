#pragma once

#include <memory>

#include "Foundation/GameServices/IAwaitInit.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Sorvex/Analysis/EventInfo.h"
#include "Sorvex/Analysis/ICondition.h"
#include "Sorvex/Analysis/ICE/UserProfile.h"
#include "Sorvex/Analysis/PropertyInfo.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Analysis {

class IAnalysis;

using SendEventHandler = std::function<void(IAnalysis* sender, const EventInfoPtr& info)>;
using SetUserPropertyHandler = std::function<void(IAnalysis* sender, const PropertyInfo& info)>;
using ListenerToken = std::uint64_t;

// The analysis package as the game and the packages reach it (resolved by type from the locator).
class IAnalysis : public virtual ICondition,
                  public virtual Foundation::GameServices::IPackageAPI,
                  public virtual Foundation::GameServices::IAwaitInit {
public:
    // A sender limited to the services the filter accepts; no filter: the package itself.
    virtual std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) = 0;

    // Raised once for every event handed to the services, and once for every property. Any thread may
    // subscribe or unsubscribe; a throwing listener goes to the unhandled-error sink and the others still
    // run. Returns the token that unsubscribes.
    virtual ListenerToken AddOnSendEvent(SendEventHandler handler) = 0;
    virtual bool RemoveOnSendEvent(ListenerToken token) = 0;
    virtual ListenerToken AddOnSetUserProperty(SetUserPropertyHandler handler) = 0;
    virtual bool RemoveOnSetUserProperty(ListenerToken token) = 0;

    // A copy of the persisted user profile.
    virtual ICE::UserProfile GetUserProfile() = 0;
};

}  // namespace Sorvex::Analysis
