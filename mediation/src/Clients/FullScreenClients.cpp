/*
 * Delivers the facade's callbacks to their listeners, in two ways. NativeAdClientBase ignores the
 * unit id and invokes events of its own, for a client that serves one ad; NativeAdClient keeps
 * listeners per unit id, for a client that stays and serves many. In both, the load listeners are
 * dropped after the first outcome, while the show listeners hear several calls until the ad fails
 * or closes. The AppLovin and editor clients at the end supply the payload parsing, and the two
 * reward clients are process-wide instances.
 */
#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "Engine/GameEngine.h"
#include "MorrowMediation/Clients/ApplovinClients.h"
#include "MorrowMediation/Clients/NativeAdClient.h"
#include "MorrowMediation/Clients/NativeAdClientBase.h"
#include "MorrowMediation/Clients/RevenueValueCache.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Clients {

namespace {

// Every listener hears the call; a throwing one goes to the sink and the rest still hear it.
template <class Listener, class Call>
void CallEach(const std::vector<std::shared_ptr<Listener>>& listeners, Call&& call) {
    for (const auto& listener : listeners) {
        // A null entry is skipped and the later listeners are still called.
        if (!listener) continue;
        try {
            call(*listener);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
}

// The process's one client of a kind, made at first use on the main thread. An engine's end forgets it,
// so each test's engine gets a fresh one.
template <class Client>
const std::shared_ptr<Client>& SharedInstance() {
    static std::shared_ptr<Client> client;
    static std::once_flag resetOnce;
    // The statics exist per client type, so each type registers its own reset hook, once, however
    // often its client is remade.
    std::call_once(resetOnce, [] {
        Engine::GameEngine::RegisterProcessReset([] {
            // Others may still hold the client when the engine ends. Clearing first lets go of the
            // listeners even if reset does not destroy it.
            if (client) client->ClearListeners();
            client.reset();
        });
    });
    if (!client) client = std::make_shared<Client>();
    return client;
}

}  // namespace

// ---- NativeAdClientBase ----

void NativeAdClientBase::OnBidLoaded(const std::string&, PayloadPtr payload) {
    // The unit id is not looked at, since these events belong to a single ad.
    bidLoaded_.Invoke(std::move(payload));
}

void NativeAdClientBase::OnBidFailed(const std::string&, ErrorPtr error) {
    bidFailed_.Invoke(std::move(error));
}

void NativeAdClientBase::OnLoaded(const std::string&, PayloadPtr payload) {
    loaded_.Invoke(std::move(payload));
    // A load has one outcome. Both events are cleared after the call, so a second native callback,
    // whether success or failure, reaches nobody. Clearing before Invoke would lose the outcome
    // itself.
    loaded_.Clear();
    loadFailed_.Clear();
}

void NativeAdClientBase::OnLoadFailed(const std::string&, ErrorPtr error) {
    loadFailed_.Invoke(std::move(error));
    loaded_.Clear();
    loadFailed_.Clear();
}

void NativeAdClientBase::OnShowFailed(const std::string& unitId, ErrorPtr error) {
    showFailed_.Invoke(std::move(error));
    // Listeners hear the failure first. The facade's callback calls Destroy again afterwards,
    // which the destroyed flag makes harmless.
    Destroy(unitId);
}

void NativeAdClientBase::OnImpression(const std::string&) {
    impression_.Invoke();
}

void NativeAdClientBase::OnPaid(const std::string&, const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) {
    paid_.Invoke(value, info);
}

void NativeAdClientBase::OnClicked(const std::string&) {
    clicked_.Invoke();
}

void NativeAdClientBase::OnRewarded(const std::string&, const std::shared_ptr<const RewardItem>& reward) {
    rewarded_.Invoke(reward);
}

void NativeAdClientBase::OnClosed(const std::string& unitId) {
    closed_.Invoke();
    Destroy(unitId);
}

// Drawn once per client. Bid and load payloads both pass through ParsePayload, so the two carry
// the same RandomValue.
RevenueReportingClient::RevenueReportingClient() : randomValue_(DrawRandomRevenue()) {}

AdClientFacade::PayloadPtr RevenueReportingClient::ParsePayload(const std::string&, const std::string& raw) {
    auto value = AdRevenueValue::Parse(raw);
    value->RandomValue = randomValue_;
    return value;
}

// ---- NativeAdClient ----

void NativeAdClient::AddLoadListener(const std::string& unitId, std::shared_ptr<ILoadListener> listener) {
    OnMain([unitId, listener = std::move(listener)](AdClientFacade& facade) {
        // The cast holds because OnMain hands back the very object it was called on.
        auto& self = static_cast<NativeAdClient&>(facade);
        if (unitId.empty()) {
            // An empty id has no list to wait in, so the listener is answered at once, before the
            // lock is taken.
            if (listener) listener->OnFailed(std::make_shared<Core::AdClientResult>(-1, "unitId is null"));
            return;
        }
        if (!listener) return;
        std::lock_guard lock(self.mutex_);
        // Duplicates are kept: a listener added twice is called twice.
        self.loadListeners_[unitId].push_back(listener);
    });
}

void NativeAdClient::RemoveLoadListener(const std::string& unitId, const std::shared_ptr<ILoadListener>& listener) {
    if (unitId.empty() || !listener) return;
    OnMain([unitId, listener](AdClientFacade& facade) {
        auto& self = static_cast<NativeAdClient&>(facade);
        std::lock_guard lock(self.mutex_);
        const auto it = self.loadListeners_.find(unitId);
        if (it == self.loadListeners_.end()) return;
        auto& list = it->second;
        const auto found = std::find(list.begin(), list.end(), listener);
        // Removes the first match only, so a listener added twice needs two removals. An unknown
        // listener or unit is ignored.
        if (found != list.end()) list.erase(found);
    });
}

void NativeAdClient::AddShowListener(const std::string& unitId, std::shared_ptr<IShowListener> listener) {
    // Unlike a load listener, one for an empty id is dropped without an answer.
    if (unitId.empty()) return;
    OnMain([unitId, listener = std::move(listener)](AdClientFacade& facade) {
        auto& self = static_cast<NativeAdClient&>(facade);
        if (!listener) return;
        std::lock_guard lock(self.mutex_);
        self.showListeners_[unitId].push_back(listener);
    });
}

void NativeAdClient::RemoveShowListener(const std::string& unitId, const std::shared_ptr<IShowListener>& listener) {
    if (unitId.empty() || !listener) return;
    OnMain([unitId, listener](AdClientFacade& facade) {
        auto& self = static_cast<NativeAdClient&>(facade);
        std::lock_guard lock(self.mutex_);
        const auto it = self.showListeners_.find(unitId);
        if (it == self.showListeners_.end()) return;
        auto& list = it->second;
        const auto found = std::find(list.begin(), list.end(), listener);
        if (found != list.end()) list.erase(found);
    });
}

void NativeAdClient::ClearListeners() {
    std::lock_guard lock(mutex_);
    loadListeners_.clear();
    showListeners_.clear();
}

std::shared_ptr<ILoadPayload> NativeAdClient::LastPayload() const {
    std::lock_guard lock(mutex_);
    return lastPayload_;
}

std::size_t NativeAdClient::LoadListenerCount(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    const auto it = loadListeners_.find(unitId);
    // A taken list is erased from the map, so the count is 0 after a load's outcome.
    return it == loadListeners_.end() ? 0 : it->second.size();
}

std::size_t NativeAdClient::ShowListenerCount(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    const auto it = showListeners_.find(unitId);
    return it == showListeners_.end() ? 0 : it->second.size();
}

AdClientFacade::PayloadPtr NativeAdClient::ParsePayload(const std::string& unitId, const std::string& raw) {
    // Parsed before the lock is taken. If parsing throws, lastPayload_ keeps the previous payload.
    PayloadPtr payload = ParseLoadPayload(unitId, raw);
    std::lock_guard lock(mutex_);
    lastPayload_ = payload;
    return payload;
}

AdClientFacade::PayloadPtr NativeAdClient::ParseLoadPayload(const std::string&, const std::string&) {
    // A client that loads must override this. The exception derives from std::exception, so the
    // facade answers with a failed load, code -1, carrying this message.
    throw std::logic_error("The method or operation is not implemented.");
}

std::vector<std::shared_ptr<ILoadListener>> NativeAdClient::TakeLoadListeners(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    const auto it = loadListeners_.find(unitId);
    if (it == loadListeners_.end()) return {};
    // The list leaves the map under the lock and is called after it is released. A listener may
    // thus start another load and add itself again: it enters a new list and is not called twice
    // for this outcome.
    auto taken = std::move(it->second);
    loadListeners_.erase(it);
    return taken;
}

std::vector<std::shared_ptr<IShowListener>> NativeAdClient::ShowListeners(const std::string& unitId, bool take) {
    std::lock_guard lock(mutex_);
    const auto it = showListeners_.find(unitId);
    if (it == showListeners_.end()) return {};
    // A copy, so a listener that removes itself during the call does not disturb the loop; the
    // others stay registered for later events of the same show.
    if (!take) return it->second;
    auto taken = std::move(it->second);
    showListeners_.erase(it);
    return taken;
}

void NativeAdClient::OnLoaded(const std::string& unitId, PayloadPtr payload) {
    // The same payload object goes to all listeners of the unit, so a change made by one is seen
    // by the next.
    CallEach(TakeLoadListeners(unitId), [&](ILoadListener& listener) { listener.OnLoaded(payload); });
}

void NativeAdClient::OnLoadFailed(const std::string& unitId, ErrorPtr error) {
    CallEach(TakeLoadListeners(unitId), [&](ILoadListener& listener) { listener.OnFailed(error); });
}

void NativeAdClient::OnShowFailed(const std::string& unitId, ErrorPtr error) {
    // A failed show ends the unit's show, so the listeners are taken out; an impression, payment,
    // click or reward leaves them in place.
    CallEach(ShowListeners(unitId, true), [&](IShowListener& listener) { listener.OnFailedToShow(error); });
}

void NativeAdClient::OnImpression(const std::string& unitId) {
    CallEach(ShowListeners(unitId, false), [](IShowListener& listener) { listener.OnImpression(); });
}

void NativeAdClient::OnPaid(const std::string& unitId, const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) {
    CallEach(ShowListeners(unitId, false), [&](IShowListener& listener) { listener.OnPaid(value, info); });
}

void NativeAdClient::OnClicked(const std::string& unitId) {
    CallEach(ShowListeners(unitId, false), [](IShowListener& listener) { listener.OnClicked(); });
}

void NativeAdClient::OnRewarded(const std::string& unitId, const std::shared_ptr<const RewardItem>& reward) {
    CallEach(ShowListeners(unitId, false), [&](IShowListener& listener) { listener.OnRewarded(reward); });
}

void NativeAdClient::OnClosed(const std::string& unitId) {
    // Closing is the other end of a show. Listeners that want the next one have to be added again.
    CallEach(ShowListeners(unitId, true), [](IShowListener& listener) { listener.OnClosed(); });
}

// ---- AppLovin ----

std::shared_ptr<AdRevenueValue> RevenueValueCache::Get(const std::string& unitId, std::string_view reportData) {
    // Parsed outside the lock, so bad data throws before the map is touched.
    auto fresh = AdRevenueValue::Parse(reportData);
    std::lock_guard lock(mutex_);
    // The first request for a unit inserts a null entry, which the next lines fill.
    auto& kept = values_[unitId];
    if (!kept) {
        kept = fresh;
        return kept;
    }
    // The unit's object is updated in place and not replaced, so those who hold it see the new
    // load. With ids A, A, B the first is stored, the second is discarded, and the third is copied
    // into the first object.
    if (kept->id != fresh->id) kept->CopyFrom(*fresh);
    return kept;
}

AdClientFacade::PayloadPtr ApplovinInterstitialClient::ParsePayload(const std::string&, const std::string& raw) {
    // A new value per payload, with no RandomValue assigned here, unlike RevenueReportingClient.
    return AdRevenueValue::Parse(raw);
}

const std::shared_ptr<ApplovinRewardClient>& ApplovinRewardClient::Shared() {
    return SharedInstance<ApplovinRewardClient>();
}

AdClientFacade::PayloadPtr ApplovinRewardClient::ParseLoadPayload(const std::string& unitId, const std::string& raw) {
    // Successive loads of a unit yield one shared object from the cache, so a payload kept from an
    // earlier load changes when a new id arrives.
    return cache_.Get(unitId, raw);
}

const std::shared_ptr<EditorRewardClient>& EditorRewardClient::Shared() {
    return SharedInstance<EditorRewardClient>();
}

AdClientFacade::PayloadPtr EditorRewardClient::ParseLoadPayload(const std::string&, const std::string& raw) {
    // No cache here: each load gets an object of its own, and earlier payloads stay as they were.
    return AdRevenueValue::Parse(raw);
}

}  // namespace MorrowMediation::Clients
