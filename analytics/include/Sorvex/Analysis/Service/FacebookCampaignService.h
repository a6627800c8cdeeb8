#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/JsonUtility.h"
#include "Platform/Facebook/FB.h"
#include "Sorvex/Analysis/Service/AttributeServiceBase.h"
#include "Sorvex/Analysis/Service/ICampaignService.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::Service {

// Fetches Facebook's deferred app link once Facebook is ready; a link of the game's own form
// ("analysis://authority?campaign=...") reports its campaign for Facebook and sends "trafficsource".
// Lines "|[Attribution-Campaign]:" on the Facebook logger. Main thread.
class FacebookCampaignService final : public AttributeServiceBase, public ICampaignService {
public:
    using AttributeServiceBase::AttributeServiceBase;

    bool Enable() const override { return true; }
    std::uint64_t AddCampaignEvent(CampaignCallback callback) override { return campaignEvent_.Add(std::move(callback)); }
    bool RemoveCampaignEvent(std::uint64_t token) override { return campaignEvent_.Remove(token); }

    void DeepLinkInit();
    void OnDeferredAppLink(const ::Platform::Facebook::FB::AppLinkResult& result);

protected:
    void OnInitializing(AttributeModule& module) override;
    Foundation::GameServices::ILogger& ServiceLogger() const override;
    std::string_view Prefix() const override { return "|[Attribution-Campaign]:"; }

private:
    static Tasks::FireAndForget StartAsync(FacebookCampaignService* self, std::shared_ptr<std::atomic<bool>> life);

    CampaignListeners campaignEvent_;
};

// Starts the Android side's Meta install-referrer lookup with the Facebook app id; nothing comes back.
// Lines "|[Attribution-MetaReferrer]:" on the Facebook logger.
class FacebookMetaReferrerService final : public AttributeServiceBase {
public:
    static constexpr const char* MetaInstallReferrerClass = "com.game.util.firebase.referrer.MetaInstallReferrer";

    using AttributeServiceBase::AttributeServiceBase;
    bool Enable() const override { return true; }

protected:
    void OnInitializing(AttributeModule& module) override;
    Foundation::GameServices::ILogger& ServiceLogger() const override;
    std::string_view Prefix() const override { return "|[Attribution-MetaReferrer]:"; }
};

// A Meta install-referrer answer, as the Android side would hand it over (nothing here fills it).
struct FacebookReferrerResult {
    bool isCT = false;
    std::int64_t actualTimestamp = 0;
    std::string campaign;
    std::string source;
    std::string appId;
    std::int64_t contentTimestamp = 0;
    std::string data;
    std::string nonce;

    bool IsCt() const noexcept { return isCT; }
    bool IsCt1() const noexcept { return isCT; }
    std::int64_t ActualTimestamp() const noexcept { return actualTimestamp; }
    const std::string& Campaign() const noexcept { return campaign; }
    const std::string& Source() const noexcept { return source; }
    const std::string& AppId() const noexcept { return appId; }
    std::int64_t ContentTimestamp() const noexcept { return contentTimestamp; }
    const std::string& Data() const noexcept { return data; }
    const std::string& Nonce() const noexcept { return nonce; }
};

SORVEX_SERIALIZABLE(FacebookReferrerResult, isCT, actualTimestamp, campaign, source, appId, contentTimestamp, data,
                    nonce)

}  // namespace Sorvex::Analysis::Service
