/*
 * Turns network payloads into priced ad objects and carries them through winning, showing and
 * release. A payload is parsed from JSON, priced by PayloadPrice and attached with SetPayload to
 * an ad that takes its context and step from the unit request it was built with. LoadedAdBase
 * keeps the common bookkeeping, such as age, first show and the state event, and leaves the native
 * work to subclasses: one for event-style clients, and one that registers itself as a show
 * listener.
 */
#include <random>

#include <nlohmann/json.hpp>

#include "MorrowMediation/Clients/AdNetworkInfo.h"
#include "MorrowMediation/Clients/AdRevenueValue.h"
#include "MorrowMediation/Clients/FullScreenClientBase.h"
#include "MorrowMediation/Clients/FullScreenLoadedAd.h"
#include "MorrowMediation/Clients/IListenerAdClient.h"
#include "MorrowMediation/Clients/LoadedAdBase.h"
#include "MorrowMediation/Clients/RewardItem.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/IUnitRequest.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Clients {

namespace {

bool IsAppLovin(std::int32_t platformId) {
    return Core::MediationController::IsAppLovin(platformId);
}

const std::string& EmptyText() {
    // Static so that UnitId can still return a valid reference when an ad has no step.
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- small records ----

const std::shared_ptr<ILoadPayload>& EmptyJsonConfig::Instance() {
    static const std::shared_ptr<ILoadPayload> instance = std::make_shared<EmptyJsonConfig>();
    return instance;
}

const std::shared_ptr<const RewardItem>& RewardItem::Default() {
    static const std::shared_ptr<const RewardItem> item = std::make_shared<const RewardItem>();
    return item;
}

AdNetworkInfo AdNetworkInfo::Parse(std::string_view json) {
    const auto object = Engine::JsonDetail::ParseObject(json);
    if (!object || !object->is_object()) throw Engine::JsonException("JSON must represent an object type.");
    // Missing and null fields become empty text. A non-string value is dumped as JSON, so a
    // numeric network_id of 15 and a quoted one give the same text.
    auto text = [&](const char* name) -> std::string {
        const auto it = object->find(name);
        if (it == object->end() || it->is_null()) return {};
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    AdNetworkInfo info;
    info.PlacementName = text("placement_name");
    info.NetworkName = text("network_name");
    info.NetworkPlacement = text("network_placement");
    const std::string id = text("network_id");
    info.NetworkId = -1;
    // An absent or unusable id stays -1. stoll stops at the first non-digit, so the used check
    // rejects 12ab (2 of 4 characters read), while 3000000000 parses but fails the 32-bit range
    // check.
    if (!id.empty()) {
        try {
            std::size_t used = 0;
            const long long parsed = std::stoll(id, &used);
            if (used == id.size() && parsed >= INT32_MIN && parsed <= INT32_MAX) {
                info.NetworkId = static_cast<std::int32_t>(parsed);
            }
        } catch (const std::exception&) {
            info.NetworkId = -1;
        }
    }
    return info;
}

double DrawRandomRevenue() {
    // The generator is shared between threads and has no locking of its own, so the draw happens
    // under the mutex. Results are whole numbers from 1 to 99, both ends included.
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    return static_cast<double>(std::uniform_int_distribution<int>(1, 99)(random));
}

std::shared_ptr<AdRevenueValue> AdRevenueValue::Parse(std::string_view json) {
    std::optional<AdRevenueValue> parsed = Engine::JsonUtility::FromJsonNullable<AdRevenueValue>(json);
    // Turning a missing value into an exception keeps the returned pointer non-null.
    if (!parsed) throw Engine::JsonException("The payload is empty.");
    return std::make_shared<AdRevenueValue>(std::move(*parsed));
}

// Reads other's revenue through GetRevenue, not the field, so in a debug package the copied figure
// can be the random one that other has drawn. State and RandomValue are reset, not copied: this
// object starts as Unknown and has no draw of its own yet.
void AdRevenueValue::CopyFrom(AdRevenueValue& other) {
    id = other.id;
    revenue = other.GetRevenue();
    network_id = other.network_id;
    network_name = other.network_name;
    network_placement = other.network_placement;
    State = LoadState::Unknown;
    RandomValue = -1;
}

// Gives the real figure unless a debug package runs outside the ad monitor's template mode, where
// a random price replaces it. With no controller yet, the real figure is returned as well.
double AdRevenueValue::GetRevenue() {
    const auto* controller = Core::MediationController::Existing();
    if (controller == nullptr || !controller->DebugPackage()) return revenue;
    if (Core::MediationController::IsAdMonitorTemplateMode()) {
        Core::MediationLog::Debug("Call method GetRevenue().Real value is " + Support::DotNet::FormatDouble(revenue));
        return revenue;
    }
    // -1 means not drawn yet. Draws are at least 1, so the first one is kept and the price does
    // not change between reads.
    if (RandomValue <= -1) RandomValue = DrawRandomRevenue();
    Core::MediationLog::Debug("Call method GetRevenue().Real value is " + Support::DotNet::FormatDouble(revenue) +
                              ",random value is " + Support::DotNet::FormatDouble(RandomValue));
    return RandomValue;
}

std::string AdRevenueValue::ToString() const {
    return "id: " + id + ", revenue: " + Support::DotNet::FormatDouble(revenue);
}

// A payload that reports revenue sets the price, including a random debug figure. Otherwise, and
// for a null payload, the price comes from the step: returnECpm while the ad monitor is on, ecpm
// when it is off.
double PayloadPrice::PriceOf(const std::shared_ptr<ILoadPayload>& payload, const Request::AdStepRecord& step) {
    if (auto* revenue = dynamic_cast<IRevenuePayload*>(payload.get())) return revenue->GetRevenue();
    if (Core::MediationController::IsAdMonitorOn()) return step.Medium().extra_data.returnECpm;
    return step.Medium().extra_data.ecpm;
}

// ---- LoadedAdBase ----

LoadedAdBase::LoadedAdBase(std::shared_ptr<Request::IUnitRequest> source, double price)
    : source_(std::move(source)),
      context_(source_ ? source_->Context() : nullptr),
      step_(source_ ? source_->Step() : nullptr),
      createdAt_(Core::EpochTime::NowMillis()),
      price_(price) {}

bool LoadedAdBase::IsExpired() const {
    // Age counts from construction, not from the first show, and an ad exactly LifetimeMs old has
    // not expired.
    return Core::EpochTime::NowMillis() - createdAt_ > LifetimeMs;
}

bool LoadedAdBase::IsFacebook() const {
    return step_ && step_->PlatformId() == static_cast<std::int32_t>(Api::Platform::Facebook);
}

const std::string& LoadedAdBase::UnitId() const {
    return step_ ? step_->ReqSdkUnitId() : EmptyText();
}

void LoadedAdBase::SetState(LoadState state) {
    // The new state is stored before the event fires, so a handler reading state_ through the ad
    // already sees it.
    const LoadState old = state_;
    state_ = state;
    RaiseIfResult(old, state);
}

void LoadedAdBase::RaiseIfResult(LoadState oldState, LoadState newState) {
    // Fires on the change into Result: Unknown to Result raises the event, a second Result does
    // not.
    if (newState == LoadState::Result && oldState != LoadState::Result) onStateChanged_.Invoke(oldState, newState);
}

void LoadedAdBase::SetPayload(std::shared_ptr<ILoadPayload> payload) {
    payload_ = std::move(payload);
    // Network details are copied for AppLovin steps; with another payload type the earlier text is
    // left as it was.
    if (!step_ || !IsAppLovin(step_->PlatformId())) return;
    if (auto* revenue = dynamic_cast<AdRevenueValue*>(payload_.get())) {
        showInfo_.Text1 = revenue->network_id;
        showInfo_.Text2 = revenue->network_name;
        showInfo_.Text3 = revenue->network_placement;
    }
}

void LoadedAdBase::Show(const std::string& scene) {
    scene_ = scene;
    // Time and flag are set before the event, so a handler that calls Show again does not raise it
    // twice. Later shows update the scene but keep the first shownAt_.
    if (!isShown_) {
        shownAt_ = Core::EpochTime::NowMillis();
        isShown_ = true;
        onFirstShow_.Invoke();
    }
    // Scene and custom data have to reach the client before ShowNative starts the ad. Missing
    // custom data is sent as an empty string, not skipped.
    if (step_ && context_ && IsAppLovin(step_->PlatformId()) && context_->AdFormat() != Api::AdFormat::Banner) {
        if (auto client = Client()) {
            client->SetExtraParameter(UnitId(), "max_show_scene", scene);
            const auto& extra = context_->ExtraLocalParams();
            const std::optional<std::string> custom = extra ? extra->CustomData() : std::nullopt;
            client->SetExtraParameter(UnitId(), "max_custom_data", custom.value_or(""));
        }
    }
    ShowNative(scene);
}

bool LoadedAdBase::IsBidReady() {
    if (!IsFacebook()) return false;
    auto* control = dynamic_cast<IBidControl*>(Client().get());
    return control != nullptr && control->IsBidReady(UnitId());
}

void LoadedAdBase::BidWon(WaitMode mode) {
    if (!IsFacebook()) return;
    // Subscribers hear of the win before the client accepts the bid, and also when the client has
    // no IBidControl.
    onBidWon_.Invoke(mode);
    if (auto* control = dynamic_cast<IBidControl*>(Client().get())) control->BidAccept(UnitId());
}

void LoadedAdBase::BidRelease() {
    if (!IsFacebook()) return;
    if (auto* control = dynamic_cast<IBidControl*>(Client().get())) control->BidRelease(UnitId());
}

void LoadedAdBase::NoticeA(const std::string& unitId) {
    // Does nothing for other networks or for clients without IBidNotice, so StrategyRelay can call
    // it without checking the winner's network.
    if (!IsFacebook()) return;
    if (auto* notice = dynamic_cast<IBidNotice*>(Client().get())) notice->NoticeA(unitId);
}

void LoadedAdBase::NoticeB(const std::string& unitId) {
    if (!IsFacebook()) return;
    if (auto* notice = dynamic_cast<IBidNotice*>(Client().get())) notice->NoticeB(unitId);
}

std::string LoadedAdBase::ToString() const {
    auto client = Client();
    return "Client: " + (client ? "AdClient#" + std::to_string(client->Id()) : std::string()) +
           ", AdParam: " + (step_ ? step_->ToString() : std::string()) +
           ", _value: " + Support::DotNet::FormatDouble(price_);
}

std::string LoadedAdBase::Describe() const {
    return "RequestKey: " + (context_ ? context_->RequestKey() : std::string()) +
           ",AdFormat: " + (context_ ? Api::ToString(context_->AdFormat()) : std::string()) + " " +
           (step_ ? step_->Describe() : std::string()) + ", _value: " + Support::DotNet::FormatDouble(price_);
}

// ---- full-screen loaded ads ----

EventClientLoadedAd::EventClientLoadedAd(std::shared_ptr<Request::IUnitRequest> source, double price,
                                         std::shared_ptr<IAdClient> client)
    : FullScreenLoadedAd(std::move(source), price),
      client_(std::move(client)),
      events_(dynamic_cast<IEventAdClient*>(client_.get())) {
    // The cast reads client_ because the parameter has already been moved from. A null client
    // fails it too, so the other methods can use client_ unchecked.
    if (events_ == nullptr) throw std::invalid_argument("An event-style client is needed.");
}

bool EventClientLoadedAd::IsReady() {
    return client_->IsReady(UnitId());
}

void EventClientLoadedAd::DestroyAd() {
    client_->Destroy(UnitId());
}

void EventClientLoadedAd::ShowNative(const std::string&) {
    client_->Show(UnitId());
}

ListenerClientLoadedAd::ListenerClientLoadedAd(std::shared_ptr<Request::IUnitRequest> source, double price,
                                               std::shared_ptr<IAdClient> client)
    : FullScreenLoadedAd(std::move(source), price),
      client_(std::move(client)),
      listeners_(dynamic_cast<IListenerAdClient*>(client_.get())) {
    if (listeners_ == nullptr) throw std::invalid_argument("A shared client is needed.");
}

bool ListenerClientLoadedAd::IsReady() {
    return client_->IsReady(UnitId());
}

void ListenerClientLoadedAd::ShowNative(const std::string&) {
    // Registers before Show so that callbacks raised during the call find this ad, and the flag
    // keeps repeated shows from adding it twice. shared_from_this needs the ad to be owned by a
    // shared_ptr, as ListenerClientUnitRequest creates it.
    if (!registered_) {
        registered_ = true;
        listeners_->AddShowListener(UnitId(), shared_from_this());
    }
    client_->Show(UnitId());
}

void ListenerClientLoadedAd::Release() {
    listeners_->RemoveShowListener(UnitId(), shared_from_this());
    // Clearing the flag lets a later show register again.
    registered_ = false;
}

void ListenerClientLoadedAd::DestroyAd() {
    client_->Destroy(UnitId());
    registered_ = false;
}

LoadState ListenerClientLoadedAd::State() const {
    // The state lives in the payload, not in the ad, so ads holding the same AdRevenueValue share
    // it. Other payloads read as Unknown.
    const auto* revenue = dynamic_cast<const AdRevenueValue*>(Payload().get());
    return revenue != nullptr ? revenue->State : LoadState::Unknown;
}

void ListenerClientLoadedAd::SetState(LoadState state) {
    // AppLovin banner and rewarded ads pass; an AppLovin interstitial or another network's ad
    // throws, which StrategyRelay catches for a winner.
    const bool allowed = Step() && Context() && IsAppLovin(Step()->PlatformId()) &&
                         (Context()->AdFormat() == Api::AdFormat::Banner || Context()->AdFormat() == Api::AdFormat::Reward);
    if (!allowed) throw NotSupportedException("Need to be compatible with other platforms.");
    if (state != LoadState::Result) return;
    auto* revenue = dynamic_cast<AdRevenueValue*>(Payload().get());
    if (revenue == nullptr) return;
    // Read before the overwrite; otherwise RaiseIfResult would see Result to Result and stay
    // silent.
    const LoadState old = revenue->State;
    revenue->State = LoadState::Result;
    RaiseIfResult(old, LoadState::Result);
}

}  // namespace MorrowMediation::Clients
