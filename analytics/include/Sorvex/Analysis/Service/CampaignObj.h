#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Sorvex/Analysis/Service/AttributionPlatform.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Analysis::Service {

// One campaign report of a platform (the campaign may be absent or empty).
struct CampaignObj {
    AttributionPlatform Platform;
    Service::CampaignState CampaignState;
    std::optional<std::string> Campaign;

    CampaignObj(AttributionPlatform platform, Service::CampaignState state, std::optional<std::string> campaign)
        : Platform(platform), CampaignState(state), Campaign(std::move(campaign)) {}
};

using CampaignCallback = std::function<void(const CampaignObj&)>;

// The campaign listeners of a campaign service, called in subscription order. Any thread may add or
// remove; a throwing listener goes to the unhandled-error sink and the later ones still get the report.
class CampaignListeners {
public:
    using Token = std::uint64_t;

    Token Add(CampaignCallback callback);
    bool Remove(Token token);
    bool IsSet() const { return event_.HasSubscribers(); }
    void Invoke(const CampaignObj& campaign) const { event_.Invoke(campaign); }

private:
    Tasks::AtomicEvent<const CampaignObj&> event_;
};

}  // namespace Sorvex::Analysis::Service
