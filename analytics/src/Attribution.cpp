/*
 * Turns transactions and revenue events into text, keeps the last campaign of each platform and
 * the client id in a JSON archive, and sends campaign reports to listeners. CampaignStorage reads
 * and writes through one lazily opened archive slot, with FieldOf choosing the field for a
 * platform. CampaignExtensions sits on top: Cached replays the stored campaign, while Return
 * stores a fresh answer before passing it on. Empty values are not written, so an earlier one
 * survives them.
 */
#include <memory>
#include <stdexcept>

#include "Foundation/Archive/Archives.h"
#include "Guarded.h"
#include "PrefixedLog.h"
#include "ProcessReset.h"
#include "Sorvex/Analysis/RevenueEvent.h"
#include "Sorvex/Analysis/Service/AttributeServiceBase.h"
#include "Sorvex/Analysis/Service/CampaignObj.h"
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Analysis/Transaction.h"
#include "Support/DotNet.h"

namespace Sorvex::Analysis {

std::string Transaction::ToString() const {
    return "{TransactionId:" + TransactionId + ",EventName:" + EventName + " EventToken:" + EventToken +
           ", Revenue:" + Support::DotNet::FormatDouble(Revenue) + ", Currency:" + Currency + "}";
}

std::string RevenueEvent::ToString() const {
    return "EventToken: " + EventToken + ", EventName: " + EventName + ",Value: " + Support::DotNet::FormatDouble(Value) +
           ", Currency: " + Currency;
}

}  // namespace Sorvex::Analysis

namespace Sorvex::Analysis::Service {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;

const char* ToString(AttributionPlatform platform) noexcept {
    switch (platform) {
        case AttributionPlatform::AppsFlyer: return "AppsFlyer";
        case AttributionPlatform::Adjust: return "Adjust";
        case AttributionPlatform::Firebase: return "Firebase";
        case AttributionPlatform::Facebook: return "Facebook";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

CampaignListeners::Token CampaignListeners::Add(CampaignCallback callback) {
    // Token 0 means that nothing was subscribed.
    if (!callback) return 0;
    return event_.Subscribe(detail::Guarded<const CampaignObj&>(std::move(callback)));
}

bool CampaignListeners::Remove(Token token) {
    return event_.Unsubscribe(token);
}

namespace {

// Holds the one archive handle in a function-local static. The registered reset empties it, after
// which Store() opens the archive again at the next use.
std::shared_ptr<IJsonArchive<CampaignStorage::CampaignStore>>& StoreSlot() {
    static std::shared_ptr<IJsonArchive<CampaignStorage::CampaignStore>> store;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { StoreSlot().reset(); });
    return store;
}

// The live value of the campaign archive, opened at first use.
CampaignStorage::CampaignStore& Store() {
    auto& slot = StoreSlot();
    if (!slot) slot = Archives::GetJsonArchive<CampaignStorage::CampaignStore>(CampaignStorage::ArchiveName);
    std::optional<CampaignStorage::CampaignStore>& value = slot->MemoryValue();
    // An archive without a value starts as a default store, so callers can take references to its
    // fields.
    if (!value) value = CampaignStorage::CampaignStore{};
    return *value;
}

// Callers must have gone through Store() first, since that fills the slot dereferenced here.
void Save() {
    // A failed write is logged by the archive; the live value stays.
    static_cast<void>(StoreSlot()->Save());
}

std::string* FieldOf(CampaignStorage::CampaignStore& store, AttributionPlatform platform) {
    switch (platform) {
        case AttributionPlatform::AppsFlyer: return &store.appsFlyer;
        case AttributionPlatform::Adjust: return &store.adjust;
        case AttributionPlatform::Firebase: return &store.firebase;
        case AttributionPlatform::Facebook: return &store.facebook;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> CampaignStorage::GetCampaign(AttributionPlatform platform) {
    std::string* field = FieldOf(Store(), platform);
    // A platform without a field gives nullopt here, whereas SetCampaign throws for it when given
    // a campaign to store.
    if (field == nullptr) return std::nullopt;
    return *field;
}

void CampaignStorage::SetCampaign(AttributionPlatform platform, const std::optional<std::string>& campaign) {
    if (!campaign || campaign->empty()) return;
    std::string* field = FieldOf(Store(), platform);
    if (field == nullptr) throw std::out_of_range("platform");
    *field = *campaign;
    Save();
}

std::optional<std::string> CampaignStorage::GetClientId() {
    return Store().clientId;
}

void CampaignStorage::SetClientId(const std::optional<std::string>& clientId) {
    if (!clientId || clientId->empty()) return;
    Store().clientId = *clientId;
    Save();
}

// Reports nothing when no campaign is stored, so an entry sent from here as Cached has a non-empty
// campaign.
void CampaignExtensions::Cached(const CampaignListeners& callback, AttributionPlatform platform) {
    if (!callback.IsSet()) return;
    std::optional<std::string> stored = CampaignStorage::GetCampaign(platform);
    if (!stored || stored->empty()) return;
    callback.Invoke(CampaignObj(platform, CampaignState::Cached, std::move(stored)));
}

void CampaignExtensions::Return(const CampaignListeners& callback, AttributionPlatform platform,
                                const std::optional<std::string>& campaign) {
    // With no listener the method ends here, before the campaign is stored.
    if (!callback.IsSet()) return;
    // An answer without a campaign leaves the stored one alone but is still reported as
    // SdkReturned, which lets a waiting GetCampaign move on to another platform.
    CampaignStorage::SetCampaign(platform, campaign);
    callback.Invoke(CampaignObj(platform, CampaignState::SdkReturned, campaign));
}

void AttributeServiceBase::Log(std::string_view text, Foundation::GameServices::LogLevel level) {
    detail::LogPrefixed(ServiceLogger(), Prefix(), text, level);
}

}  // namespace Sorvex::Analysis::Service
