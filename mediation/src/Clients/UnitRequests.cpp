/*
 * Connects native ad clients to the request flow. UnitRequestFactory asks the step's platform
 * client for a client, initializes it and wraps it in the request type that fits its interface:
 * events, listeners, or a request that fails as soon as it loads. The client's answer comes back
 * as an event or a listener call, its payload becomes a priced ad, and AdUnitRequest takes the
 * result on. StrategyRelay starts and cancels a strategy on the main thread, forwards loaded ads
 * and marks the winner before it announces the outcome.
 */
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Clients/AdClientFacade.h"
#include "MorrowMediation/Clients/ClientRequest.h"
#include "MorrowMediation/Clients/EventClientUnitRequest.h"
#include "MorrowMediation/Clients/FullScreenLoadedAd.h"
#include "MorrowMediation/Clients/ListenerClientUnitRequest.h"
#include "MorrowMediation/Clients/StrategyRelay.h"
#include "MorrowMediation/Clients/UnitRequestFactory.h"
#include "MorrowMediation/Clients/UnsupportedUnitRequest.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/MainThreadHop.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/BannerRequestContext.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Clients {

// ---- EventClientUnitRequest ----

std::shared_ptr<EventClientUnitRequest> EventClientUnitRequest::Create(
    std::shared_ptr<IAdClient> client, std::shared_ptr<Request::RequestContext> context,
    std::shared_ptr<Request::AdStepRecord> step, std::shared_ptr<Request::CompositeCancelToken> parent) {
    // Subscribing happens here and not in the constructor, because a weak_ptr to the request can
    // be taken only once a shared_ptr owns it.
    auto request = std::make_shared<EventClientUnitRequest>(client, std::move(context), std::move(step),
                                                            std::move(parent));
    auto* events = dynamic_cast<IEventAdClient*>(client.get());
    request->events_ = events;
    // Without the event interface the request is returned unsubscribed. The factory tests for the
    // interface before it calls this.
    if (events == nullptr) return request;
    // The handlers hold the request weakly: with a strong reference the client's events would keep
    // it alive, and the destructor that unsubscribes would not run. A result that arrives after
    // the request is gone is dropped.
    std::weak_ptr<EventClientUnitRequest> weak = request;
    request->tokens_[0] = events->BidLoaded().Subscribe([weak](std::shared_ptr<ILoadPayload> payload) {
        if (auto self = weak.lock()) self->OnBidSucceeded(self->MakeAd(payload));
    });
    request->tokens_[1] = events->BidFailed().Subscribe([weak](std::shared_ptr<const Core::IAdError> error) {
        if (auto self = weak.lock()) self->OnBidFailed(std::move(error));
    });
    request->tokens_[2] = events->Loaded().Subscribe([weak](std::shared_ptr<ILoadPayload> payload) {
        if (auto self = weak.lock()) self->AdUnitRequest::OnLoaded(self->MakeAd(payload));
    });
    request->tokens_[3] = events->LoadFailed().Subscribe([weak](std::shared_ptr<const Core::IAdError> error) {
        if (auto self = weak.lock()) self->OnLoadFailed(std::move(error));
    });
    return request;
}

EventClientUnitRequest::~EventClientUnitRequest() {
    // Null means nothing was subscribed. events_ is a raw pointer into the client, so the client
    // must still be alive here.
    if (events_ == nullptr) return;
    events_->BidLoaded().Unsubscribe(tokens_[0]);
    events_->BidFailed().Unsubscribe(tokens_[1]);
    events_->Loaded().Unsubscribe(tokens_[2]);
    events_->LoadFailed().Unsubscribe(tokens_[3]);
}

std::shared_ptr<ILoadedAd> EventClientUnitRequest::MakeAd(const std::shared_ptr<ILoadPayload>& payload) {
    const double price = PayloadPrice::PriceOf(payload, *Step());
    // The ad takes this request as its source, which gives it the context and step and keeps the
    // request alive as long as the ad.
    auto ad = std::make_shared<EventClientLoadedAd>(shared_from_this(), price, Client());
    ad->SetPayload(payload);
    return ad;
}

void EventClientUnitRequest::LoadNative() {
    Client()->Load(Step()->ReqSdkUnitId());
}

// ---- ListenerClientUnitRequest ----

ListenerClientUnitRequest::ListenerClientUnitRequest(std::shared_ptr<IAdClient> client,
                                                     std::shared_ptr<Request::RequestContext> context,
                                                     std::shared_ptr<Request::AdStepRecord> step,
                                                     std::shared_ptr<Request::CompositeCancelToken> parent)
    : AdUnitRequest(client, std::move(context), std::move(step), std::move(parent)),
      listeners_(dynamic_cast<IListenerAdClient*>(client.get())) {}

std::shared_ptr<ILoadListener> ListenerClientUnitRequest::Self() {
    // The aliasing constructor shares ownership with the request but points at its listener part.
    // Repeated calls give equal pointers, so the one passed for removal compares equal to the one
    // that was added.
    return std::shared_ptr<ILoadListener>(shared_from_this(), this);
}

void ListenerClientUnitRequest::LoadNative() {
    const std::string& unitId = Step()->ReqSdkUnitId();
    // Registered before Load, because a client may answer during the call. listeners_ is used
    // unchecked since the factory builds this type only for clients with that interface.
    listeners_->AddLoadListener(unitId, Self());
    Client()->Load(unitId);
}

void ListenerClientUnitRequest::OnLoaded(std::shared_ptr<ILoadPayload> payload) {
    // The price has to be read before the payload is moved into the ad.
    const double price = PayloadPrice::PriceOf(payload, *Step());
    auto ad = std::make_shared<ListenerClientLoadedAd>(shared_from_this(), price, Client());
    ad->SetPayload(std::move(payload));
    AdUnitRequest::OnLoaded(std::move(ad));
}

void ListenerClientUnitRequest::OnFailed(std::shared_ptr<const Core::IAdError> error) {
    OnLoadFailed(std::move(error));
}

void ListenerClientUnitRequest::OnLoadFailed(std::shared_ptr<const Core::IAdError> error) {
    // Leaves the listener list before the base class handles the failure, so a new load started in
    // reaction does not call back into this finished request. OnFailed arrives here too.
    if (listeners_ != nullptr) listeners_->RemoveLoadListener(Step()->ReqSdkUnitId(), Self());
    AdUnitRequest::OnLoadFailed(std::move(error));
}

std::pair<bool, std::shared_ptr<ILoadedAd>> ListenerClientUnitRequest::TryLateResult() {
    const std::string& unitId = Step()->ReqSdkUnitId();
    // A client that is already ready can answer from its last payload without a new load. That
    // payload must report revenue, because the price is taken from it; otherwise the base class
    // decides.
    if (listeners_ != nullptr && Client()->IsReady(unitId)) {
        auto payload = listeners_->LastPayload();
        if (auto* revenue = dynamic_cast<IRevenuePayload*>(payload.get())) {
            auto ad = std::make_shared<ListenerClientLoadedAd>(shared_from_this(), revenue->GetRevenue(), Client());
            ad->SetPayload(payload);
            // Answered without the network: it waits no longer for the unit's next load.
            listeners_->RemoveLoadListener(unitId, Self());
            return {true, ad};
        }
    }
    return AdUnitRequest::TryLateResult();
}

// ---- UnsupportedUnitRequest ----

void UnsupportedUnitRequest::LoadNative() {
    // The null checks matter because the factory also uses this type when there is no step.
    // Missing parts are left blank in the message.
    const std::string format = Context() ? Api::ToString(Context()->AdFormat()) : std::string();
    const std::string platform = Step() ? Api::ToString(static_cast<Api::Platform>(Step()->PlatformId())) : std::string();
    // The refusal takes the same path as a network failure, so callers need no special case for
    // it.
    OnLoadFailed(std::make_shared<Core::AdClientResult>(-1, format + " " + platform + " is not support."));
}

// ---- UnitRequestFactory ----

std::shared_ptr<Request::IUnitRequest> UnitRequestFactory::Create(
    const std::shared_ptr<Request::AdStepRecord>& step, const std::shared_ptr<Request::CompositeCancelToken>& token) {
    // Stays null when the step or its platform client is missing, or when the network has no
    // client for the format. The casts further down then yield null and the unsupported request is
    // built.
    std::shared_ptr<IAdClient> client;
    if (step && step->PlatformClient()) {
        ClientRequest request;
        request.Format = context_->AdFormat();
        // The size is set from a banner context alone; for other contexts it stays unset and
        // CreateClient skips its size check.
        if (const auto* banner = dynamic_cast<const Request::BannerRequestContext*>(context_.get())) {
            request.BannerSize = banner->Size();
        }
        request.UnitPlatform = static_cast<Api::Platform>(step->PlatformId());
        request.Context = context_;
        request.Step = step;
        client = step->PlatformClient()->CreateClient(request);
    }
    if (client) {
        // Runs before a request is built around the client, so nothing loads through it until it
        // has been given the format and platform.
        client->Init(ClientConf{context_->AdFormat(), static_cast<Api::Platform>(step->PlatformId())});
        if (auto* facade = dynamic_cast<AdClientFacade*>(client.get())) facade->RecordRequest(*context_, *step);
    }
    // Tested first, so a client offering both interfaces is treated as event-style.
    if (dynamic_cast<IEventAdClient*>(client.get()) != nullptr) {
        return EventClientUnitRequest::Create(client, context_, step, token);
    }
    if (dynamic_cast<IListenerAdClient*>(client.get()) != nullptr) {
        return std::make_shared<ListenerClientUnitRequest>(client, context_, step, token);
    }
    return std::make_shared<UnsupportedUnitRequest>(client, context_, step, token);
}

// ---- StrategyRelay ----

std::shared_ptr<StrategyRelay> StrategyRelay::Create(std::shared_ptr<Request::IRequestStrategy> strategy) {
    std::shared_ptr<StrategyRelay> relay(new StrategyRelay(std::move(strategy)));
    // The relay owns the strategy, so a strong capture in the strategy's events would form a cycle
    // and neither would be destroyed.
    std::weak_ptr<StrategyRelay> weak = relay;
    relay->loadedToken_ = relay->strategy_->Loaded().Subscribe([weak](std::shared_ptr<ILoadedAd> ad) {
        if (auto self = weak.lock()) self->adLoaded_.Invoke(std::move(ad));
    });
    relay->outcomeToken_ = relay->strategy_->Outcome().Subscribe([weak](Core::RequestOutcome outcome) {
        if (auto self = weak.lock()) self->OnOutcome(outcome);
    });
    return relay;
}

StrategyRelay::~StrategyRelay() {
    strategy_->Loaded().Unsubscribe(loadedToken_);
    strategy_->Outcome().Unsubscribe(outcomeToken_);
}

void StrategyRelay::Start() {
    // The strong reference keeps the relay, and with it the strategy, alive until a posted call
    // has run on the main thread.
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self] { self->strategy_->Start(); });
}

void StrategyRelay::Cancel() {
    auto self = shared_from_this();
    Core::RunOnMainOrPost([self] { self->strategy_->Cancel(); });
}

void StrategyRelay::OnOutcome(const Core::RequestOutcome& outcome) {
    if (outcome.Success) {
        if (auto ad = outcome.Client()) {
            // A winner that cannot take the state still lets the request answer.
            try {
                // The notice goes out first because SetState can throw, as ListenerClientLoadedAd
                // does for networks other than AppLovin, and the notice would then be lost.
                if (ad->Step()) ad->NoticeA(ad->Step()->ReqSdkUnitId());
                ad->SetState(LoadState::Result);
            } catch (...) {
                Tasks::ReportUnhandled(std::current_exception());
            }
        }
    }
    // Stands outside the try, so the outcome is announced after success, failure or a caught
    // exception, and a winner has had its chance to take the state by then.
    finished_.Invoke(outcome);
}

}  // namespace MorrowMediation::Clients
