#pragma once

#include <optional>
#include <string>

#include "Engine/JsonUtility.h"
#include "Sorvex/Analysis/Service/AttributionPlatform.h"
#include "Sorvex/Analysis/Service/CampaignObj.h"

namespace Sorvex::Analysis::Service {

// The campaigns each platform reported and the device's client id, kept across launches in the JSON
// archive "S_ANALYSIS_CAMPAIGN" (opened at first use). Main thread.
class CampaignStorage {
public:
    static constexpr const char* ArchiveName = "S_ANALYSIS_CAMPAIGN";

    struct CampaignStore {
        std::string clientId;
        std::string facebook;
        std::string firebase;
        std::string adjust;
        std::string appsFlyer;
    };

    // The platform's stored campaign; none for an unknown platform (empty when nothing was stored).
    static std::optional<std::string> GetCampaign(AttributionPlatform platform);
    // An absent or empty campaign is ignored (a stored one is never cleared); an unknown platform
    // raises std::out_of_range naming "platform". Saves the archive.
    static void SetCampaign(AttributionPlatform platform, const std::optional<std::string>& campaign);

    static std::optional<std::string> GetClientId();
    // Ignored when absent or empty; otherwise stored and saved.
    static void SetClientId(const std::optional<std::string>& clientId);
};

SORVEX_SERIALIZABLE(CampaignStorage::CampaignStore, clientId, facebook, firebase, adjust, appsFlyer)

// How campaign services report (the store is written before the listeners hear of a campaign).
class CampaignExtensions {
public:
    // Offers the stored, non-empty campaign of the platform as Cached, when listeners are set.
    static void Cached(const CampaignListeners& callback, AttributionPlatform platform);
    // When listeners are set: stores a non-empty campaign, then reports it as SdkReturned (also when
    // absent or empty). Without listeners nothing is stored or reported.
    static void Return(const CampaignListeners& callback, AttributionPlatform platform,
                       const std::optional<std::string>& campaign);
};

}  // namespace Sorvex::Analysis::Service
