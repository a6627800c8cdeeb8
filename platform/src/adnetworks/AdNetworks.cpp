/*
 * Plays the part of several ad networks in memory: calls made on a client are written to a
 * per-network journal, and the answers come from scripts stored beforehand. A load or show copies
 * its script under the shared state lock, then queues the callbacks through DeliverAfterFrames, so
 * listeners hear back later and never from inside the call. Readiness is kept per client under its
 * own mutex, while scripts, availability and journals are shared by the clients of one network.
 * Scripts have to be set before the load or show they should shape.
 */
#include "Platform/AdNetworks/AdNetworks.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::AdNetworks {

namespace {

// The journal sits inside the state, and the state is held through a unique_ptr, so a journal's
// address stays the same for as long as its network exists.
struct NetworkState {
    explicit NetworkState(const std::string& name) : journal(name) {}
    bool available = true;
    std::map<std::string, LoadScript> loads;
    std::map<std::string, ShowScript> shows;
    Platform::Journal journal;
};

struct State {
    std::mutex mutex;
    std::map<std::int32_t, std::unique_ptr<NetworkState>> networks;
};

// Each id here also needs a case in ServiceName. Without one, ServiceName throws while TheState
// fills the map, and an id that only ServiceName knows is still rejected by NetworkOf.
constexpr std::int32_t Networks[] = {50001, 50002, 50025, 50027, 50030};

// Fills the map once with one entry per id. No entry is added or removed afterwards, Reset
// included, so references from NetworkOf stay valid. It takes no lock itself, which lets callers
// that already hold the state mutex reach it again through NetworkOf.
State& TheState() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const std::int32_t network : Networks) {
            state.networks.emplace(network, std::make_unique<NetworkState>(AdNetworks::ServiceName(network)));
        }
    });
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { AdNetworks::Reset(); });
    return state;
}

// Does not lock: callers that touch scripts or availability must hold the state mutex first. An id
// outside Networks throws instead of creating an entry.
NetworkState& NetworkOf(std::int32_t network) {
    State& state = TheState();
    const auto it = state.networks.find(network);
    if (it == state.networks.end()) throw std::invalid_argument("Unknown ad network " + std::to_string(network));
    return *it->second;
}

// Looks for the unit's own script first, then for the shared fallback entry, and ends with a
// default-constructed script, so a unit nobody scripted still gets an answer. It returns a copy,
// which stays usable once the caller's lock is gone.
template <class Script>
Script ScriptOf(const std::map<std::string, Script>& scripts, const std::string& unitId) {
    auto it = scripts.find(unitId);
    if (it == scripts.end()) it = scripts.find("");
    return it == scripts.end() ? Script{} : it->second;
}

std::string ErrorJson(int code, const std::string& message) {
    return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

// Queued deliveries hold a shared_ptr to the client, so it outlives its last outside owner until
// they have run. The listener is held weakly, so a destroyed listener simply stops the callbacks.
// Because of shared_from_this, a client has to be owned by a shared_ptr, as CreateClient arranges.
class Client final : public AdNetworkClient, public std::enable_shared_from_this<Client> {
public:
    Client(std::int32_t network, std::weak_ptr<INativeListener> listener)
        : network_(network), listener_(std::move(listener)) {}

    void Init(std::int32_t format) override { Record("Init", {{"format", format}}); }

    // Reads only the scripted flag. Load and Show do not consult it, so a network marked
    // unavailable still answers them.
    bool IsAvailable() override {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        return NetworkOf(network_).available;
    }

    void Load(const std::string& unitId) override {
        Record("Load", {{"unitId", unitId}});
        Answer(unitId);
    }

    void LoadBanner(const std::string& unitId, int width, int height, int position) override {
        Record("LoadBanner", {{"unitId", unitId}, {"width", width}, {"height", height}, {"position", position}});
        Answer(unitId);
    }

    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override {
        Record("SetExtraParameter", {{"unitId", unitId}, {"key", key}, {"value", value}});
    }

    bool IsReady(const std::string& unitId) override {
        std::lock_guard lock(mutex_);
        return ready_.count(unitId) != 0;
    }

    // Uses up the ready mark at once, before any callback is queued, so IsReady is false from here
    // until another load or accepted bid. The script is copied now; changing it later does not
    // affect this show.
    void Show(const std::string& unitId) override {
        Record("Show", {{"unitId", unitId}});
        ShowScript script;
        {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            script = ScriptOf(NetworkOf(network_).shows, unitId);
        }
        {
            std::lock_guard lock(mutex_);
            ready_.erase(unitId);
        }
        auto self = shared_from_this();
        detail::DeliverAfterFrames(script.frames, script.thread, [self, unitId, script] {
            auto listener = self->listener_.lock();
            if (!listener) return;
            // A failed show reports this one callback and nothing else. A successful one goes
            // impression, paid, optional click, optional reward, closed.
            if (script.fail) {
                listener->OnAdFailedToShow(unitId, ErrorJson(script.errorCode, script.errorMessage));
                return;
            }
            listener->OnAdImpression(unitId);
            // Passes an absent value instead of an empty string when the script carries no network
            // info.
            std::optional<std::string> info;
            if (!script.networkInfo.empty()) info = script.networkInfo;
            listener->OnAdPaid(unitId, script.paidValue, script.currency, info);
            if (script.clicked) listener->OnAdClicked(unitId);
            if (script.rewarded) listener->OnUserEarnedReward(unitId);
            listener->OnAdClosed(unitId);
        });
    }

    void Hide(const std::string& unitId) override { Record("Hide", {{"unitId", unitId}}); }

    void Destroy(const std::string& unitId) override {
        Record("Destroy", {{"unitId", unitId}});
        std::lock_guard lock(mutex_);
        ready_.erase(unitId);
        bidReady_.erase(unitId);
    }

    void NoticeA(const std::string& unitId) override { Record("NoticeA", {{"unitId", unitId}}); }
    void NoticeB(const std::string& unitId) override { Record("NoticeB", {{"unitId", unitId}}); }
    void SetBidFlag(const std::string& unitId, bool flag) override {
        Record("SetBidFlag", {{"unitId", unitId}, {"flag", flag}});
    }

    bool IsBidReady(const std::string& unitId) override {
        std::lock_guard lock(mutex_);
        return bidReady_.count(unitId) != 0;
    }

    void BidAccept(const std::string& unitId) override {
        Record("BidAccept", {{"unitId", unitId}});
        std::lock_guard lock(mutex_);
        // Only a bid that is ready can be accepted: erase returns 0 for an unknown or already
        // accepted unit, and ready_ then stays unchanged. Both sets change under one lock, so no
        // reader sees the unit in both.
        if (bidReady_.erase(unitId) != 0) ready_.insert(unitId);
    }

    void BidRelease(const std::string& unitId) override {
        Record("BidRelease", {{"unitId", unitId}});
        std::lock_guard lock(mutex_);
        bidReady_.erase(unitId);
    }

private:
    void Record(std::string call, nlohmann::json args) {
        // Tags the entry with the low 24 bits of the object's address, to tell clients of one
        // network apart. An object at 0x7f12345678 is written as 0x345678, which is 3430008 in the
        // JSON.
        args["client"] = reinterpret_cast<std::uintptr_t>(this) & 0xFFFFFF;
        State& state = TheState();
        Platform::Journal* journal = nullptr;
        {
            std::lock_guard lock(state.mutex);
            journal = &NetworkOf(network_).journal;
        }
        journal->Record(std::move(call), std::move(args));
    }

    // Takes a snapshot of the load script and queues the answer. A script marked never returns
    // before the counter moves, so such loads use up no serial number.
    void Answer(const std::string& unitId) {
        LoadScript script;
        {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            script = ScriptOf(NetworkOf(network_).loads, unitId);
        }
        if (script.never) return;
        const int serial = ++loads_;
        auto self = shared_from_this();
        detail::DeliverAfterFrames(script.latencyFrames, script.thread, [self, unitId, script, serial] {
            // Runs duplicates + 1 times: 0 delivers once and 2 delivers three times, all with the
            // same serial and so the same generated id.
            for (int i = 0; i <= script.duplicates; ++i) self->Deliver(unitId, script, serial);
        });
    }

    // Chooses one of three outcomes: failure, bid or plain load. No lock is held during the
    // listener calls, because a listener may call straight back into IsReady or Show and mutex_ is
    // not recursive.
    void Deliver(const std::string& unitId, const LoadScript& script, int serial) {
        auto listener = listener_.lock();
        if (!listener) return;
        if (!script.fill) {
            const std::string error =
                script.malformed ? "{code:" : ErrorJson(script.errorCode, script.errorMessage);
            listener->OnAdFailedToLoad(unitId, error);
            return;
        }
        std::string payload = script.payload;
        if (payload.empty()) {
            // The serial makes ids differ between loads of one unit: the third answered load of
            // "u1" on this client gets "u1#3".
            payload = nlohmann::json{{"id", unitId + "#" + std::to_string(serial)},
                                     {"revenue", script.price},
                                     {"network_id", script.networkId},
                                     {"network_name", script.networkName},
                                     {"network_placement", script.networkPlacement}}
                          .dump();
        }
        // Comes after the payload is chosen, so the broken JSON replaces a scripted payload as
        // well as a generated one.
        if (script.malformed) payload = "{\"id\":";
        if (script.bid) {
            listener->OnAdBiddingSuccess(unitId, payload);
            auto self = shared_from_this();
            // A bid is announced first and becomes ready only after bidReadyFrames more, so
            // IsBidReady can still be false inside OnAdBiddingSuccess.
            detail::DeliverAfterFrames(script.bidReadyFrames, DeliveryThread::Main, [self, unitId] {
                std::lock_guard lock(self->mutex_);
                self->bidReady_.insert(unitId);
            });
            return;
        }
        {
            // Marked ready before OnAdLoaded, so a listener that checks IsReady or shows the ad
            // from that callback finds it ready.
            std::lock_guard lock(mutex_);
            ready_.insert(unitId);
        }
        listener->OnAdLoaded(unitId, payload);
    }

    const std::int32_t network_;
    std::weak_ptr<INativeListener> listener_;
    std::mutex mutex_;
    std::set<std::string> ready_;
    std::set<std::string> bidReady_;
    std::atomic<int> loads_{0};
};

}  // namespace

// An unknown network throws here, before a client exists, so the client's later lookups by
// network_ always succeed.
std::shared_ptr<AdNetworkClient> AdNetworks::CreateClient(std::int32_t network, std::weak_ptr<INativeListener> listener) {
    NetworkOf(network).journal.Record("CreateClient", {{"network", network}});
    return std::make_shared<Client>(network, std::move(listener));
}

// Replaces any earlier script for the unit. Loads already waiting for delivery keep the copy they
// took.
void AdNetworks::SetLoadScript(std::int32_t network, const std::string& unitId, LoadScript script) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    NetworkOf(network).loads[unitId] = std::move(script);
}

void AdNetworks::SetShowScript(std::int32_t network, const std::string& unitId, ShowScript script) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    NetworkOf(network).shows[unitId] = std::move(script);
}

void AdNetworks::SetAvailable(std::int32_t network, bool available) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    NetworkOf(network).available = available;
}

std::string AdNetworks::ServiceName(std::int32_t network) {
    switch (network) {
        case 50001:
            return "facebook-audience";
        case 50002:
            return "admob";
        case 50025:
            return "adx";
        case 50027:
            return "applovin";
        case 50030:
            return "aps";
        default:
            throw std::invalid_argument("Unknown ad network " + std::to_string(network));
    }
}

Platform::Journal& AdNetworks::JournalOf(std::int32_t network) {
    return NetworkOf(network).journal;
}

// Restores each network in place. Entries are cleared, not replaced, so journal references handed
// out by JournalOf remain valid.
void AdNetworks::Reset() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (auto& [network, entry] : state.networks) {
        entry->available = true;
        entry->loads.clear();
        entry->shows.clear();
        entry->journal.Clear();
    }
}

}  // namespace Platform::AdNetworks
