/*
 * Gets install campaigns from Firebase and Facebook and reports them to the attribution listeners.
 * The two campaign services launch a detached coroutine from OnInitializing that waits for their
 * SDK and checks a shared life flag before touching the service again. They then replay the cached
 * campaign and afterwards report the SDK's answer through CampaignExtensions. The Firebase
 * referrer text takes another way, from a Java callback to the main thread and into an analytics
 * event, split over several parameters. The Meta referrer service makes a Java call and reports no
 * campaign itself.
 */
#include <exception>

#include "Engine/Debug.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Platform/Android/JavaBridge.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Analysis/Service/FacebookCampaignService.h"
#include "Sorvex/Analysis/Service/FacebookUtils.h"
#include "Sorvex/Analysis/Service/FirebaseCampaignService.h"
#include "Sorvex/Analysis/Utils/HttpUtils.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"
#include "Readiness.h"
#include "Url.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::MainThreadSyncContext;
using Foundation::GameServices::Status;
using ::Platform::Android::AndroidJavaClass;
using ::Platform::Android::JavaValue;

// --- FirebaseReferrerCallback ---

JavaValue FirebaseReferrerCallback::Invoke(std::string_view methodName, const std::vector<JavaValue>& args) {
    // Null when there are no arguments or the first one is not a string; both branches below have
    // a fallback for that.
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
    if (methodName == "onSuccess") {
        onSuccess(text != nullptr ? std::optional<std::string>(*text) : std::nullopt);
    } else if (methodName == "onError") {
        onError(text != nullptr ? *text : std::string());
    }
    return {};
}

void FirebaseReferrerCallback::onSuccess(std::optional<std::string> referrer) {
    // A referrer passed as a Java null counts as an empty one.
    SendOnMainThread(std::move(referrer).value_or(std::string()));
}

void FirebaseReferrerCallback::onError(const std::string& errorMessage) {
    Engine::Debug::LogError("ANDROID_CALLBACK : Error   : " + errorMessage);
}

// Splits the referrer into numbered parameters. An ASCII text 2.5 times as long as PieceUnits
// gives referrer_0 and referrer_1 at full length and referrer_2 with the rest; an empty text gives
// no parameters.
std::vector<EventParameter> FirebaseReferrerCallback::ReferrerParameters(std::string_view referrer) {
    std::vector<EventParameter> pieces;
    for (std::size_t index = 0; !referrer.empty(); ++index) {
        std::string piece = Support::DotNet::Utf16Truncate(referrer, PieceUnits);
        if (piece.empty()) {
            // Only bytes that are not text are left: keep them in one piece rather than loop.
            piece = std::string(referrer);
        }
        // Advances by the bytes of the piece, not by PieceUnits, because non-ASCII characters take
        // more bytes than UTF-16 units. The piece is not empty at this point, so the loop ends.
        referrer.remove_prefix(piece.size());
        pieces.emplace_back("referrer_" + std::to_string(index), std::move(piece));
    }
    return pieces;
}

// Owns its text, since the caller's string may be gone when the main thread resumes the coroutine.
// An empty referrer still sends the event, without parameters; if no IAnalysis resolves, nothing
// is sent.
Tasks::FireAndForget FirebaseReferrerCallback::SendOnMainThread(std::string referrer) {
    auto main = MainThreadSyncContext::WaitForMainThread();
    co_await main;
    if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) {
        analysis->SendEvent("analysis_referrer", false, ReferrerParameters(referrer));
    }
}

// --- FirebaseCampaignService ---

Foundation::GameServices::ILogger& FirebaseCampaignService::ServiceLogger() const {
    return Core::Utils::PlatformLoggers::FirebaseLogger();
}

void FirebaseCampaignService::OnInitializing(AttributeModule&) {
    StartAsync(this, Life());
}

Tasks::FireAndForget FirebaseCampaignService::StartAsync(FirebaseCampaignService* self,
                                                         std::shared_ptr<std::atomic<bool>> life) {
    const InitResult ready = co_await detail::AwaitReadiness(::Sorvex::Core::Utils::FirebaseUtil::Instance().Initialize());
    // self is a plain pointer that may dangle after the wait. life is owned by the coroutine, so
    // it can be read first to find out.
    if (!life->load(std::memory_order_acquire)) co_return;
    self->SetStatus(ready == InitResult::Failure ? Status::InitializeFailed : Status::Initialized);
    // Runs after a failed start as well, so that listeners still get an answer. It reads the
    // status set just above to decide whether to call Java.
    self->ReferrerInit();
}

void FirebaseCampaignService::ReferrerInit() {
    // Comes before the SDK is asked, so AttributeModule lists the cached campaign ahead of the
    // fresh one, and Best picks the earlier of two entries from one platform.
    CampaignExtensions::Cached(campaignEvent_, AttributionPlatform::Firebase);
    std::optional<std::string> campaign;
    if (CurrentStatus() == Status::Initialized) {
        // If one of the Java calls throws, campaign stays empty and control still reaches Return
        // below.
        try {
            ::Platform::Android::JavaBridge::NewObject(ManagerClass);
            AndroidJavaClass(ManagerClass)
                .CallStatic<void>("getReferrer", std::shared_ptr<::Platform::Android::AndroidJavaProxy>(
                                                     std::make_shared<FirebaseReferrerCallback>()));
            campaign = AndroidJavaClass(CampaignClientClass).CallStatic<std::string>("getCampaign");
        } catch (...) {
            // A build without the referrer classes: no campaign, and Firebase still answers.
            Engine::Debug::LogException(std::current_exception());
        }
        Log("get campaign =>" + (campaign && !campaign->empty() ? *campaign : std::string("NULL")), LogLevel::Info);
    }
    CampaignExtensions::Return(campaignEvent_, AttributionPlatform::Firebase, campaign);
}

// --- FacebookCampaignService ---

Foundation::GameServices::ILogger& FacebookCampaignService::ServiceLogger() const {
    return Core::Utils::PlatformLoggers::FacebookLogger();
}

void FacebookCampaignService::OnInitializing(AttributeModule&) {
    StartAsync(this, Life());
}

Tasks::FireAndForget FacebookCampaignService::StartAsync(FacebookCampaignService* self,
                                                         std::shared_ptr<std::atomic<bool>> life) {
    const InitResult ready = co_await detail::AwaitReadiness(FacebookUtils::Instance().Initialize());
    // Same rule as in the Firebase service: the flag is read before self is used.
    if (!life->load(std::memory_order_acquire)) co_return;
    if (ready == InitResult::Failure) {
        self->SetStatus(Status::InitializeFailed);
        co_return;
    }
    self->SetStatus(Status::Initialized);
    self->DeepLinkInit();
}

void FacebookCampaignService::DeepLinkInit() {
    CampaignExtensions::Cached(campaignEvent_, AttributionPlatform::Facebook);
    ::Platform::Facebook::FB::FetchDeferredAppLinkData(
        [this, life = Life()](const ::Platform::Facebook::FB::AppLinkResult& result) {
            // The result may arrive after the service is gone, so the captured flag is checked
            // before a member is called.
            if (life->load(std::memory_order_acquire)) OnDeferredAppLink(result);
        });
}

void FacebookCampaignService::OnDeferredAppLink(const ::Platform::Facebook::FB::AppLinkResult& result) {
    Log("Fetch DeferredAppLink Data [Url]" + result.Url, LogLevel::Info);
    Log("Fetch DeferredAppLink Data [TargetUrl]" + result.TargetUrl, LogLevel::Info);
    if (!result.TargetUrl.empty()) {
        std::optional<detail::Url> url = detail::ParseAbsoluteUrl(result.TargetUrl);
        // Other links, unparsable ones and an empty TargetUrl fall through to the answer without a
        // campaign at the end.
        if (url && url->scheme == "analysis" && url->host == "authority") {
            const auto query = detail::QueryValues(url->query);
            // A missing key gives nullopt. With just campaign and adset in the query, the event
            // below still carries the ad parameter, but without a value.
            auto valueOf = [&query](const char* key) -> std::optional<std::string> {
                auto it = query.find(key);
                if (it == query.end()) return std::nullopt;
                return it->second;
            };
            const std::optional<std::string> campaign = valueOf("campaign");
            // Sent even if the link has no campaign key, because the SDK has answered either way.
            CampaignExtensions::Return(campaignEvent_, AttributionPlatform::Facebook, campaign);
            if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) {
                analysis->SendEvent("trafficsource", false,
                                    {EventParameter("campaign", valueOf("campaign")),
                                     EventParameter("adset", valueOf("adset")), EventParameter("ad", valueOf("ad"))});
            }
            // Keeps the same link from being answered a second time below.
            return;
        }
    }
    // This answer matters although it has no campaign: GetCampaign takes it as the sign to stop
    // watching Facebook.
    CampaignExtensions::Return(campaignEvent_, AttributionPlatform::Facebook, std::nullopt);
}

// --- FacebookMetaReferrerService ---

Foundation::GameServices::ILogger& FacebookMetaReferrerService::ServiceLogger() const {
    return Core::Utils::PlatformLoggers::FacebookLogger();
}

void FacebookMetaReferrerService::OnInitializing(AttributeModule&) {
    AndroidJavaClass referrer(MetaInstallReferrerClass);
    const std::vector<std::string> appIds = ::Platform::Facebook::FB::Settings().AppIds;
    const std::string appId = appIds.empty() ? std::string() : appIds.front();
    // An app id of "0" is treated like a missing one, and the Java method is not called without an
    // id.
    if (appId.empty() || appId == "0") {
        SetStatus(Status::InitializeFailed);
        return;
    }
    referrer.CallStatic<void>("getInstallReferrer", appId);
    // Means that the request was issued, not that a referrer has been received.
    SetStatus(Status::Initialized);
}

}  // namespace Sorvex::Analysis::Service
