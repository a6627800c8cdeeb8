/*
 * Stands between the mediation code and one native ad client, carrying commands down and native
 * callbacks up, both by way of the main thread. Commands check the unit id on the caller's thread,
 * hop, and then look again at whether the client still exists and is not destroyed. Callbacks hop
 * the same way, decode the payload or error, call the virtual handler and, where the ad's life
 * ends, destroy the native client. Failures in these paths go to the unhandled-error sink, whereas
 * the readiness queries run on the calling thread and throw to their caller. The relay at the end
 * passes callbacks to a facade.
 */
#include "MorrowMediation/Clients/AdClientFacade.h"

#include <stdexcept>

#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Clients/FullScreenClientBase.h"
#include "MorrowMediation/Clients/ListenerRelay.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/AdError.h"
#include "MorrowMediation/Core/ArgumentChecks.h"
#include "MorrowMediation/Core/MainThreadHop.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Core {

void RunOnMainOrPost(std::function<void()> action) {
    // The guard wraps the action itself, so a posted action that throws later is reported too; by
    // then the caller's own try block is gone.
    auto guarded = [action = std::move(action)] {
        try {
            action();
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    };
    // On the main thread the action has finished when this returns. From another thread it is just
    // queued, so callers must not rely on its effects yet.
    if (Foundation::GameServices::MainThreadSyncContext::IsMainThread()) {
        guarded();
    } else {
        Foundation::GameServices::MainThreadSyncContext::Post(std::move(guarded));
    }
}

}  // namespace MorrowMediation::Core

namespace MorrowMediation::Clients {

namespace {

constexpr const char* UnitIdMessage = "unitId can not be null or empty.";

void CheckUnitId(const std::string& unitId) {
    Core::ArgumentChecks::NotEmpty(unitId, UnitIdMessage);
}

bool DebugPackage() {
    const auto* controller = Core::MediationController::Existing();
    // With no controller yet the answer is false, and the query goes through Existing() rather
    // than Instance().
    return controller != nullptr && controller->DebugPackage();
}

bool DebugBuild() {
    const auto* controller = Core::MediationController::Existing();
    return controller != nullptr && controller->DebugBuild();
}

// Chosen once, when the facade is built, so a later change of the debug-package flag does not swap
// the map. A shared client serves several units and needs an entry per requested id; a client of
// its own needs to remember just one.
std::unique_ptr<IUnitIdMap> MakeUnitIdMap(bool shared) {
    if (!DebugPackage()) return std::make_unique<IdentityUnitIdMap>();
    if (shared) return std::make_unique<DictionaryUnitIdMap>();
    return std::make_unique<SingleUnitIdMap>();
}

// A native error as a value; what does not parse becomes -1 with the parser's message, so the unit is
// answered rather than left to its time-out.
std::shared_ptr<const Core::IAdError> ToError(const RawError& raw) {
    if (const auto* error = std::get_if<std::shared_ptr<const Core::IAdError>>(&raw)) {
        // The error is rewrapped as a Core::AdError, so a handler sees that type even if an
        // AdClientResult was passed in. A null pointer is answered with -1 below.
        if (*error) return std::make_shared<Core::AdError>(**error);
        return std::make_shared<Core::AdClientResult>(-1, "error is null");
    }
    try {
        return std::make_shared<Core::AdError>(Core::AdError::FromJson(std::get<std::string>(raw)));
    } catch (const std::exception& failure) {
        return std::make_shared<Core::AdClientResult>(-1, failure.what());
    }
}

// Runs every call of a fire-and-forget operation: a failure ends it at the sink.
template <class F>
void FireAndForget(F&& body) {
    try {
        body();
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
}

}  // namespace

// ---- unit-id maps ----

void SingleUnitIdMap::Record(const Request::RequestContext&, const Request::AdStepRecord& step) {
    // Overwrites the last id, so this map answers with the latest recorded step whatever id it is
    // asked for.
    placementId_ = step.UnitId();
}

std::string SingleUnitIdMap::Map(const std::string&) const {
    return placementId_;
}

void DictionaryUnitIdMap::Record(const Request::RequestContext&, const Request::AdStepRecord& step) {
    // Recording the same requested id again replaces its entry, so the latest step wins.
    ids_[step.ReqSdkUnitId()] = step.UnitId();
}

std::string DictionaryUnitIdMap::Map(const std::string& unitId) const {
    const auto it = ids_.find(unitId);
    // An id must have been recorded before it is mapped. In OnAdPaid the lookup comes after
    // OnPaid, so on a miss the listeners have heard the payment, but the throw goes to the sink
    // and the revenue event is not raised.
    if (it == ids_.end()) throw std::out_of_range("The given key '" + unitId + "' was not present in the dictionary.");
    return it->second;
}

// ---- the facade ----

Config::SequenceCounter& AdClientFacade::ClientIds() {
    // One counter for all facades, made at first use.
    static Config::SequenceCounter counter;
    return counter;
}

AdClientFacade::AdClientFacade(bool sharedClient)
    : id_(ClientIds().Next()), shared_(sharedClient), unitIds_(MakeUnitIdMap(sharedClient)) {}

AdClientFacade::~AdClientFacade() = default;

std::shared_ptr<INativeAdClient> AdClientFacade::Native() const {
    // The pointer is copied under the lock and used after it is released. The copy keeps the
    // client alive during the call, and native code that calls back in does not find the mutex
    // held.
    std::lock_guard lock(nativeMutex_);
    return native_;
}

std::shared_ptr<INativeAdClient> AdClientFacade::Inner() const {
    return Native();
}

void AdClientFacade::OnMain(std::function<void(AdClientFacade&)> action) {
    // The strong reference keeps the facade alive until a posted action has run. It requires the
    // facade to be owned by a shared_ptr already, so OnMain cannot be used from the constructor.
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self, action = std::move(action)] { action(*self); });
}

void AdClientFacade::Init(const ClientConf& immutableConf) {
    FireAndForget([&] {
        OnMain([immutableConf](AdClientFacade& self) {
            // The flag is tested and set on the main thread, so two Init calls cannot both pass. A
            // second call is ignored, even with a different configuration.
            if (self.initialized_) return;
            self.initialized_ = true;
            // Format and platform are stored before the native client is made, because its
            // callbacks and a ListenerRelay built around this facade read them.
            self.format_.store(immutableConf.Format, std::memory_order_release);
            self.platform_.store(immutableConf.Platform, std::memory_order_release);
            // The native client gets a weak reference: the facade owns it, and a strong one back
            // could form a cycle that keeps both alive.
            std::weak_ptr<INativeAdListener> listener = std::static_pointer_cast<INativeAdListener>(
                std::shared_ptr<AdClientFacade>(self.shared_from_this()));
            auto native = Core::MediationController::Factory().CreateNativeAdClient(listener, immutableConf);
            {
                // Held for the assignment alone. Init below runs outside it, since a callback made
                // during Init may call Native(), which takes the same lock.
                std::lock_guard lock(self.nativeMutex_);
                self.native_ = native;
            }
            if (native) native->Init(immutableConf);
        });
    });
}

// Common path of the commands that need no answer. The id check throws into FireAndForget, so a
// bad id is reported at the sink and the caller sees no exception.
void AdClientFacade::Forward(const std::string& unitId, std::function<void(INativeAdClient&)> call) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([call = std::move(call)](AdClientFacade& self) {
            // Tested on the main thread and not before the hop, because a Destroy queued earlier
            // may run first. Without a native client the call is dropped silently.
            if (self.IsDestroyed()) return;
            if (auto native = self.Native()) call(*native);
        });
    });
}

// Unlike Forward, a load that cannot be started is answered, so the waiting request does not have
// to run into its time-out. A destroyed facade answers Destroyed, while a missing or unavailable
// native client answers CreateFailure.
void AdClientFacade::DoLoad(const std::string& unitId, std::function<void(INativeAdClient&)> call) {
    OnMain([unitId, call = std::move(call)](AdClientFacade& self) {
        auto native = self.Native();
        if (native && native->IsAvailable() && !self.IsDestroyed()) {
            call(*native);
            return;
        }
        const Core::AdClientResult result =
            self.IsDestroyed() ? Core::AdClientResult::Destroyed() : Core::AdClientResult::CreateFailure();
        // This already runs on the main thread, so the failure handler and the Destroy that
        // follows it finish before this action returns.
        self.OnAdFailedToLoad(unitId, std::make_shared<Core::AdClientResult>(result));
    });
}

void AdClientFacade::LoadBanner(const std::string& unitId, const Core::AdSize& size, Api::AdPosition position) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        // Banners need a size and a position, which Load does not carry, so each of the two
        // methods refuses the other's format. The exception ends at the sink.
        if (Format() != Api::AdFormat::Banner) throw NotSupportedException("Do not support " + Api::ToString(Format()));
        DoLoad(unitId, [unitId, size, position](INativeAdClient& native) { native.LoadBanner(unitId, size, position); });
    });
}

void AdClientFacade::Load(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        if (Format() == Api::AdFormat::Banner) {
            throw NotSupportedException("Do not support " + Api::ToString(Api::AdFormat::Banner));
        }
        DoLoad(unitId, [unitId](INativeAdClient& native) { native.Load(unitId); });
    });
}

void AdClientFacade::SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        // Forward checks the unit id but knows nothing of the key, so the key is checked here
        // before anything is queued.
        Core::ArgumentChecks::NotEmpty(key, "key can not be null or empty.");
        Forward(unitId, [unitId, key, value](INativeAdClient& native) { native.SetExtraParameter(unitId, key, value); });
    });
}

// The result is needed at once, so there is no hop: off the main thread CheckMainThread rejects
// the call, and its errors, the empty id and the banner format reach the caller as exceptions.
bool AdClientFacade::IsReady(const std::string& unitId) {
    CheckUnitId(unitId);
    Foundation::GameServices::MainThreadSyncContext::CheckMainThread();
    if (Format() == Api::AdFormat::Banner) throw NotSupportedException("Banner not support isReady");
    if (IsDestroyed()) return false;
    auto native = Native();
    return native != nullptr && native->IsReady(unitId);
}

void AdClientFacade::Show(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.Show(unitId); });
}

void AdClientFacade::Hide(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.Hide(unitId); });
}

void AdClientFacade::Destroy(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) {
            // Makes Destroy repeatable. A handler may destroy the unit and the callback that
            // called it does so again, yet the native client is told once. CanDestroy is asked
            // first, so a shared client is not marked as destroyed.
            if (!self.CanDestroy() || self.IsDestroyed()) return;
            // Set before the native call, so a Destroy that re-enters from it stops at the check
            // above.
            self.destroyed_.store(true, std::memory_order_release);
            self.DestroyNative(unitId);
        });
    });
}

void AdClientFacade::DestroyNative(const std::string& unitId) {
    // The pointer is kept after the call; the destroyed flag, not a null client, is what turns
    // later commands away.
    if (auto native = Native()) native->Destroy(unitId);
}

// A shared client also serves other units, so ending one of them must not end the client. The
// refusal is logged in debug builds only.
bool AdClientFacade::CanDestroy() const {
    if (!shared_) return true;
    if (DebugBuild()) Core::MediationLog::Warn("SingleAdClient can not be destroy.");
    return false;
}

void AdClientFacade::NoticeA(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.NoticeA(unitId); });
}

void AdClientFacade::NoticeB(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.NoticeB(unitId); });
}

void AdClientFacade::SetBidFlag(const std::string& unitId, bool flag) {
    Forward(unitId, [unitId, flag](INativeAdClient& native) { native.SetBidFlag(unitId, flag); });
}

// Unlike IsReady, this has no main-thread or format check, so the native query runs on whichever
// thread asks.
bool AdClientFacade::IsBidReady(const std::string& unitId) {
    CheckUnitId(unitId);
    if (IsDestroyed()) return false;
    auto native = Native();
    return native != nullptr && native->IsBidReady(unitId);
}

void AdClientFacade::BidAccept(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.BidAccept(unitId); });
}

void AdClientFacade::BidRelease(const std::string& unitId) {
    Forward(unitId, [unitId](INativeAdClient& native) { native.BidRelease(unitId); });
}

// Must come before the unit's paid callback, which maps the native id back through this record.
void AdClientFacade::RecordRequest(const Request::RequestContext& context, const Request::AdStepRecord& step) {
    unitIds_->Record(context, step);
}

std::string AdClientFacade::MapUnitId(const std::string& unitId) const {
    return unitIds_->Map(unitId);
}

// Default for clients whose payload carries nothing to read. An override reports bad input by
// throwing a std::exception, which the bidding and load callbacks turn into a failure with code
// -1.
AdClientFacade::PayloadPtr AdClientFacade::ParsePayload(const std::string&, const std::string&) {
    return EmptyJsonConfig::Instance();
}

// ---- native callbacks ----

void AdClientFacade::OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        // The strings are captured by value because a posted action runs after the caller's
        // references may have ended.
        OnMain([unitId, payload](AdClientFacade& self) {
            PayloadPtr decoded;
            try {
                decoded = self.ParsePayload(unitId, payload);
            } catch (const std::exception& failure) {
                // A bid that cannot be decoded counts as a failed bid. The client is not destroyed
                // here, in contrast to a load that cannot be decoded.
                self.OnBidFailed(unitId, std::make_shared<Core::AdClientResult>(-1, failure.what()));
                return;
            }
            self.OnBidLoaded(unitId, std::move(decoded));
        });
    });
}

void AdClientFacade::OnAdBiddingFailure(const std::string& unitId, const RawError& error) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId, error](AdClientFacade& self) { self.OnBidFailed(unitId, ToError(error)); });
    });
}

void AdClientFacade::OnAdLoaded(const std::string& unitId, const std::string& payload) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId, payload](AdClientFacade& self) {
            PayloadPtr decoded;
            try {
                decoded = self.ParsePayload(unitId, payload);
            } catch (const std::exception& failure) {
                // Failure is reported before Destroy, so the handler runs while the native client
                // has not yet been told to go. The same order holds for failed loads, failed shows
                // and closing.
                self.OnLoadFailed(unitId, std::make_shared<Core::AdClientResult>(-1, failure.what()));
                self.Destroy(unitId);
                return;
            }
            self.OnLoaded(unitId, std::move(decoded));
        });
    });
}

void AdClientFacade::OnAdFailedToLoad(const std::string& unitId, const RawError& error) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId, error](AdClientFacade& self) {
            self.OnLoadFailed(unitId, ToError(error));
            self.Destroy(unitId);
        });
    });
}

void AdClientFacade::OnAdFailedToShow(const std::string& unitId, const RawError& error) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId, error](AdClientFacade& self) {
            self.OnShowFailed(unitId, ToError(error));
            self.Destroy(unitId);
        });
    });
}

void AdClientFacade::OnAdImpression(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) { self.OnImpression(unitId); });
    });
}

void AdClientFacade::OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                              const std::optional<std::string>& info) {
    // Facebook's paid callbacks are dropped here, so neither the handlers nor the revenue event
    // see them.
    if (Platform() == Api::Platform::Facebook) return;
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId, value, currency, info](AdClientFacade& self) {
            Api::AdValue adValue(value, currency);
            std::optional<AdNetworkInfo> networkInfo;
            // Missing or empty info leaves networkInfo unset, and the event then falls back to the
            // platform number as network id.
            if (info && !info->empty()) networkInfo = AdNetworkInfo::Parse(*info);
            // Comes before the raise below, which may lift adValue in test mode; the handlers
            // therefore get the value the native side reported.
            self.OnPaid(unitId, adValue, networkInfo);
            // Banner payments stop at the handler and do not raise the revenue event from here.
            if (self.Format() == Api::AdFormat::Banner) return;
            Api::MorrowMediation::Instance().RaiseAdRevenuePaid(self.MapUnitId(unitId), self.Format(),
                                                                static_cast<std::int32_t>(self.Platform()),
                                                                adValue, networkInfo);
        });
    });
}

void AdClientFacade::OnAdClicked(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) { self.OnClicked(unitId); });
    });
}

void AdClientFacade::OnUserEarnedReward(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        // The native callback brings no reward details, so the default item is passed.
        OnMain([unitId](AdClientFacade& self) { self.OnRewarded(unitId, RewardItem::Default()); });
    });
}

void AdClientFacade::OnAdClosed(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) {
            self.OnClosed(unitId);
            self.Destroy(unitId);
        });
    });
}

void AdClientFacade::OnBannerDetailOpened(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) { self.OnDetailOpened(unitId); });
    });
}

void AdClientFacade::OnBannerDetailClosed(const std::string& unitId) {
    FireAndForget([&] {
        CheckUnitId(unitId);
        OnMain([unitId](AdClientFacade& self) { self.OnDetailClosed(unitId); });
    });
}

// ---- ListenerRelay ----

ListenerRelay::ListenerRelay(std::shared_ptr<AdClientFacade> facade) : facade_(std::move(facade)) {
    // Format and sharing are copied once, so a relay should be built after Init has stored the
    // format. With a null facade the copies are skipped and the forwarding methods below do
    // nothing.
    if (facade_) {
        format_ = facade_->Format();
        shared_ = facade_->IsSharedClient();
    }
}

void ListenerRelay::OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) {
    // No hop or check is made in the relay; the facade does both. The relay's strong reference
    // keeps the facade alive for as long as the relay exists.
    if (facade_) facade_->OnAdBiddingSuccess(unitId, payload);
}
void ListenerRelay::OnAdBiddingFailure(const std::string& unitId, const RawError& error) {
    if (facade_) facade_->OnAdBiddingFailure(unitId, error);
}
void ListenerRelay::OnAdLoaded(const std::string& unitId, const std::string& payload) {
    if (facade_) facade_->OnAdLoaded(unitId, payload);
}
void ListenerRelay::OnAdFailedToLoad(const std::string& unitId, const RawError& error) {
    if (facade_) facade_->OnAdFailedToLoad(unitId, error);
}
void ListenerRelay::OnAdFailedToShow(const std::string& unitId, const RawError& error) {
    if (facade_) facade_->OnAdFailedToShow(unitId, error);
}
void ListenerRelay::OnAdImpression(const std::string& unitId) {
    if (facade_) facade_->OnAdImpression(unitId);
}
void ListenerRelay::OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                             const std::optional<std::string>& info) {
    if (facade_) facade_->OnAdPaid(unitId, value, currency, info);
}
void ListenerRelay::OnAdClicked(const std::string& unitId) {
    if (facade_) facade_->OnAdClicked(unitId);
}
void ListenerRelay::OnUserEarnedReward(const std::string& unitId) {
    if (facade_) facade_->OnUserEarnedReward(unitId);
}
void ListenerRelay::OnAdClosed(const std::string& unitId) {
    if (facade_) facade_->OnAdClosed(unitId);
}
void ListenerRelay::OnBannerDetailOpened(const std::string& unitId) {
    if (facade_) facade_->OnBannerDetailOpened(unitId);
}
void ListenerRelay::OnBannerDetailClosed(const std::string& unitId) {
    if (facade_) facade_->OnBannerDetailClosed(unitId);
}

}  // namespace MorrowMediation::Clients
