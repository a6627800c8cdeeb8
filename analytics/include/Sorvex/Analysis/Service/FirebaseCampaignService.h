#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Android/AndroidJavaProxy.h"
#include "Sorvex/Analysis/EventParameter.h"
#include "Sorvex/Analysis/Service/AttributeServiceBase.h"
#include "Sorvex/Analysis/Service/ICampaignService.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::Service {

// The Java side's answer to the install-referrer request ("com.game.util.firebase.referrer.CallBack").
// onSuccess may come on any thread; it goes on on the main thread and sends "analysis_referrer".
class FirebaseReferrerCallback final : public ::Platform::Android::AndroidJavaProxy {
public:
    static constexpr const char* JavaInterfaceName = "com.game.util.firebase.referrer.CallBack";
    // UTF-16 units per referrer piece.
    static constexpr std::size_t PieceUnits = 100;

    FirebaseReferrerCallback() : AndroidJavaProxy(JavaInterfaceName) {}

    ::Platform::Android::JavaValue Invoke(std::string_view methodName,
                                        const std::vector<::Platform::Android::JavaValue>& args) override;
    void onSuccess(std::optional<std::string> referrer);
    void onError(const std::string& errorMessage);

    // "referrer_0", "referrer_1", ... pieces of at most 100 UTF-16 units; a piece never splits a
    // surrogate pair (it ends before one whose second half would fall past the limit).
    static std::vector<EventParameter> ReferrerParameters(std::string_view referrer);

private:
    static Tasks::FireAndForget SendOnMainThread(std::string referrer);
};

// Asks the Android side for the install referrer and its campaign once Firebase is ready; reports the
// campaign for Firebase (empty when Firebase is not ready). Lines "|[Attribution-Campaign]:" on the
// Firebase logger.
class FirebaseCampaignService final : public AttributeServiceBase, public ICampaignService {
public:
    static constexpr const char* ManagerClass = "com.game.util.firebase.referrer.Manager";
    static constexpr const char* CampaignClientClass = "com.game.util.firebase.referrer.CampaignClient";

    using AttributeServiceBase::AttributeServiceBase;

    bool Enable() const override { return true; }
    std::uint64_t AddCampaignEvent(CampaignCallback callback) override { return campaignEvent_.Add(std::move(callback)); }
    bool RemoveCampaignEvent(std::uint64_t token) override { return campaignEvent_.Remove(token); }

    void ReferrerInit();

protected:
    void OnInitializing(AttributeModule& module) override;
    Foundation::GameServices::ILogger& ServiceLogger() const override;
    std::string_view Prefix() const override { return "|[Attribution-Campaign]:"; }

private:
    static Tasks::FireAndForget StartAsync(FirebaseCampaignService* self, std::shared_ptr<std::atomic<bool>> life);

    CampaignListeners campaignEvent_;
};

}  // namespace Sorvex::Analysis::Service
