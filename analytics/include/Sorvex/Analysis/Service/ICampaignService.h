#pragma once

#include <cstdint>

#include "Sorvex/Analysis/Service/CampaignObj.h"

namespace Sorvex::Analysis::Service {

// A service that reports the campaigns it learns (always through CampaignExtensions).
class ICampaignService {
public:
    virtual ~ICampaignService() = default;
    // Returns the token that removes the listener (0 for an empty one).
    virtual std::uint64_t AddCampaignEvent(CampaignCallback callback) = 0;
    virtual bool RemoveCampaignEvent(std::uint64_t token) = 0;
};

}  // namespace Sorvex::Analysis::Service
