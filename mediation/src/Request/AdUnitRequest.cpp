/*
 * Runs one load of one ad unit and settles it with the first outcome: an ad, a failure, a timeout
 * or a cancel. Start ties a guard to the parent token, calls the network and then starts the
 * timer; a cancel or timeout goes through OnCancelled and ends in the same two methods as a
 * network answer. Those methods compete for one atomic flag, and the winner raises its event on
 * the main thread, then finishes. Bid results raise events without settling the request. The
 * request must be owned by a shared_ptr, since its callbacks take references to it.
 */
#include "MorrowMediation/Request/AdUnitRequest.h"

#include <stdexcept>

#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/MainThreadHop.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/FillRecording.h"
#include "MorrowMediation/Request/RequestContext.h"

namespace MorrowMediation::Request {

namespace {

std::string ClientText(const Clients::IAdClient& client) {
    return "AdClient#" + std::to_string(client.Id());
}

}  // namespace

AdUnitRequest::AdUnitRequest(std::shared_ptr<Clients::IAdClient> client, std::shared_ptr<RequestContext> context,
                             std::shared_ptr<AdStepRecord> step, std::shared_ptr<CompositeCancelToken> parent)
    : parent_(std::move(parent)), client_(std::move(client)), context_(std::move(context)), step_(std::move(step)) {
    // A null client is tolerated and leaves native_ unset, whereas one that is not a proxy is
    // rejected, because the native client is reached through the proxy's Inner().
    if (client_) {
        auto* proxy = dynamic_cast<Clients::IProxyClient*>(client_.get());
        if (proxy == nullptr) {
            throw std::invalid_argument(ClientText(*client_) + " must be Implement the interface of IProxyClient!");
        }
        native_ = proxy->Inner();
    }
    // AppLovin units carry their APS unit ids; every matching pair is applied, the last one last.
    if (client_ && step_ && context_ && Core::MediationController::IsAppLovin(step_->PlatformId())) {
        for (const auto& mapping : context_->Global().ApsMappings()) {
            if (mapping.unit_id == step_->UnitId()) {
                // The pair is matched on the configured unit id, but the parameter is set under
                // the id used for the SDK request.
                client_->SetExtraParameter(step_->ReqSdkUnitId(), "aps_unit_id", mapping.aps_unit_id);
            }
        }
    }
}

// A request dropped before its answer still disposes its guard.
AdUnitRequest::~AdUnitRequest() {
    if (guard_) guard_->Dispose();
}

std::int64_t AdUnitRequest::TimeoutMs() const {
    return step_ && Core::MediationController::IsAppLovin(step_->PlatformId()) ? AppLovinTimeoutMs : DefaultTimeoutMs;
}

void AdUnitRequest::Start() {
    Foundation::GameServices::MainThreadSyncContext::CheckMainThread();
    if (startCalled_) throw std::logic_error("Request had already started!");
    // Never set back, so a request is good for one Start, even after it has finished.
    startCalled_ = true;
    Core::MediationLog::LogRequest("In", "onAdRequest", context_.get(), step_.get(), 0, nullptr, nullptr);
    isFinished_.store(false, std::memory_order_release);
    started_.Invoke();
    // The guard is kept before the network is called, so an answer given during the call finds it.
    guard_ = std::make_unique<RequestTimeoutGuard>(parent_);
    std::weak_ptr<AdUnitRequest> weak = weak_from_this();
    // The guard belongs to this request, so a strong reference in its callback would form a cycle
    // and keep the request alive.
    guard_->Register([weak] {
        if (auto self = weak.lock()) self->OnCancelled();
    });
    // With the token already cancelled, the network is not asked and no timer starts.
    if (guard_->Token()->Cancelled()) return;
    LoadNative();
    // An answer during the call needs no timer.
    if (!Answered()) guard_->StartTimeout(TimeoutMs());
}

void AdUnitRequest::Cancel() {
    Foundation::GameServices::MainThreadSyncContext::CheckMainThread();
    if (guard_) guard_->Cancel();
}

void AdUnitRequest::OnCancelled() {
    if (Answered()) return;
    // An ad still wins over a cancel or timeout: if TryLateResult finds one, the request ends as
    // loaded.
    auto [found, ad] = TryLateResult();
    if (found) {
        OnLoaded(std::move(ad));
        return;
    }
    std::int32_t code = static_cast<std::int32_t>(Core::AdErrorCode::ByTimeout);
    // Without a timeout the stop came from Cancel() or the parent token; both are marked as the
    // caller's doing and reported as ByCancelRequested.
    if (!(guard_ && guard_->TimedOut())) {
        cancelledByCaller_.store(true, std::memory_order_release);
        code = static_cast<std::int32_t>(Core::AdErrorCode::ByCancelRequested);
    }
    OnLoadFailed(std::make_shared<Core::AdClientResult>(code));
}

void AdUnitRequest::OnBidSucceeded(std::shared_ptr<Clients::ILoadedAd> ad) {
    // The strong reference keeps the request alive until the posted work has run.
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self, ad = std::move(ad)] {
        Core::MediationLog::LogRequest("In", "OnAdBiddingSuccess", self->context_.get(), self->step_.get(),
                                       ad ? ad->Price() : 0, nullptr, nullptr);
        self->bidSucceeded_.Invoke(ad);
    });
}

void AdUnitRequest::OnBidFailed(std::shared_ptr<const Core::IAdError> error) {
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self, error = std::move(error)] {
        Core::MediationLog::LogRequest("In", "OnAdBiddingFailure", self->context_.get(), self->step_.get(), 0,
                                       nullptr, error.get());
        self->bidFailed_.Invoke(error);
    });
}

void AdUnitRequest::OnLoaded(std::shared_ptr<Clients::ILoadedAd> ad) {
    // Racing answers from any thread: the first exchange wins.
    if (answered_.exchange(true, std::memory_order_acq_rel)) return;
    answeredWithAd_.store(true, std::memory_order_release);
    Core::MediationLog::LogRequest("In", "onAdLoaded", context_.get(), step_.get(), ad ? ad->Price() : 0, nullptr,
                                   nullptr);
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self, ad = std::move(ad)] {
        // The order is fixed: the loaded event, the fill record, the guard, and finished last. A
        // null ad still counts as loaded, but it is logged with price 0 and not recorded.
        self->loaded_.Invoke(ad);
        if (ad) FillRecording::Record(*ad);
        self->DisposeGuard();
        self->FinishOnce();
    });
}

void AdUnitRequest::OnLoadFailed(std::shared_ptr<const Core::IAdError> error) {
    // The same flag as in OnLoaded, so a failure that follows an ad is dropped before it is
    // logged, and the reverse holds too.
    if (answered_.exchange(true, std::memory_order_acq_rel)) return;
    answeredWithAd_.store(false, std::memory_order_release);
    Core::MediationLog::LogRequest("In", "onAdFailedToLoad", context_.get(), step_.get(), 0, nullptr, error.get());
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self, error = std::move(error)] {
        self->loadFailed_.Invoke(error);
        self->DisposeGuard();
        self->FinishOnce();
    });
}

void AdUnitRequest::DisposeGuard() {
    if (guard_) guard_->Dispose();
}

void AdUnitRequest::FinishOnce() {
    // The exchange ensures that finished is raised once. isFinished_ turns true only after the
    // listeners have run, so a listener that reads it during the event still sees false.
    if (!isFinished_.load(std::memory_order_acquire) && !finishRaised_.exchange(true, std::memory_order_acq_rel)) {
        finished_.InvokeAndClear();
    }
    isFinished_.store(true, std::memory_order_release);
}

}  // namespace MorrowMediation::Request
