/*
 * Holds the data of one ad request and of the network steps in it, and turns them into log lines
 * and fill records. A request context takes a new key when it is built and looks up the
 * placement's group and the global settings if a controller exists; a step record joins a platform
 * client to its placement settings and can be ranked by eCPM. The recording and logging functions
 * at the end change neither object: they read both and pass the result on.
 */
#include "MorrowMediation/Request/RequestContext.h"

#include <nlohmann/json.hpp>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Clients/PlatformClient.h"
#include "MorrowMediation/Config/FillRecordRecorder.h"
#include "MorrowMediation/Config/RequestKeyGenerator.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/IAdError.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/FillRecording.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Request {

namespace {

Config::RequestKeyGenerator& KeyGenerator() {
    // One generator, built on first use, serves all contexts, so their keys come from a single
    // source.
    static Config::RequestKeyGenerator generator;
    return generator;
}

std::string Pair(std::string_view name, std::string_view value) {
    std::string text(name);
    text += ": ";
    text += value;
    return text;
}

// A network object's text form: its class name.
std::string ClientName(const Clients::IPlatformClient* client) {
    // A null client fails the cast too and ends as an empty string below, while a client of
    // another class gets the bare name without a platform.
    if (const auto* platformClient = dynamic_cast<const Clients::PlatformClient*>(client)) {
        return Api::ToString(platformClient->Platform()) + "PlatformClient";
    }
    return client == nullptr ? "" : "PlatformClient";
}

}  // namespace

std::optional<std::string> ExtraLocalParams::CustomData() const {
    if (!Lid) return std::nullopt;
    return nlohmann::json{{"current_lid", *Lid}}.dump();
}

RequestContext::RequestContext(Api::AdFormat format, std::string scene, std::string placementId)
    : requestKey_(KeyGenerator().Next()),
      scene_(std::move(scene)),
      placementId_(std::move(placementId)),
      format_(format) {
    if (auto* controller = Core::MediationController::Existing()) {
        const auto& service = controller->DefaultAdService();
        // The member is read here because the parameter was moved from. With no controller, group_
        // and global_ keep their defaults.
        group_ = service->FindGroup(placementId_);
        global_ = service->GetGlobal();
    }
}

void RequestContext::FromOptions(const LoadOptions* options) {
    callByUser_ = false;
    if (options == nullptr) return;
    const auto it = options->find("CallByUser");
    if (it == options->end()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so an option
    // stored as the int 1 leaves callByUser_ false.
    if (const bool* value = std::any_cast<bool>(&it->second)) callByUser_ = *value;
}

std::string RequestContext::SceneOrigin() const {
    return callByUser_ ? scene_ : "cache";
}

std::string RequestContext::ToString() const {
    return Pair("RequestKey", requestKey_) + ", Scene: " + SceneOrigin() + ", " + Pair("PlacementId", placementId_) +
           ", " + Pair("AdFormat", Api::ToString(format_)) + ", " + Pair("Controller", group_.ToString()) + ", " +
           Pair("AdsGlobalConfig", Engine::JsonUtility::ToJson(global_));
}

// adStep_ is read from the medium_ member, as the parameter has been moved from, so the class must
// declare medium_ ahead of adStep_.
AdStepRecord::AdStepRecord(std::shared_ptr<Clients::IPlatformClient> platformClient, std::string reqSdkUnitId,
                           Config::NetworkPlacement medium)
    : platformClient_(std::move(platformClient)),
      medium_(std::move(medium)),
      adStep_(medium_.OrderIndex()),
      reqSdkUnitId_(std::move(reqSdkUnitId)) {}

// Sorts the higher eCPM first: 2.0 against 1.5 gives -1, the reverse gives 1 and equal values give
// 0. A null record ranks before any other, since comparing with it gives 1.
int AdStepRecord::CompareTo(const AdStepRecord* other) const noexcept {
    if (other == nullptr) return 1;
    const float mine = Ecpm();
    const float theirs = other->Ecpm();
    return theirs < mine ? -1 : (mine < theirs ? 1 : 0);
}

std::string AdStepRecord::ToString() const {
    return Pair("PlatformClient", ClientName(platformClient_.get())) + ", " + Pair("Medium", medium_.ToString()) +
           ", " + Pair("AdStep", std::to_string(adStep_)) + ", " + Pair("ReqSdkUnitId", reqSdkUnitId_);
}

std::string AdStepRecord::Describe() const {
    return Pair("AdStep", std::to_string(adStep_)) + ", " + medium_.ToString() + ", " +
           Pair("ReqSdkUnitId", reqSdkUnitId_);
}

void FillRecording::Record(const Clients::ILoadedAd& ad) {
    const auto& context = ad.Context();
    const auto& step = ad.Step();
    if (!context || !step) return;
    Config::AdFillRecord record;
    record.key = context->RequestKey();
    record.style = static_cast<std::int32_t>(context->AdFormat());
    record.placement_id = context->PlacementId();
    record.platform = step->PlatformId();
    record.unit_id = step->UnitId();
    // The price is taken from the loaded ad itself, not from the step's Ecpm().
    record.value = ad.Price();
    record.timestamp = Core::EpochTime::NowMillis();
    Config::FillRecordRecorder::Instance().RecordFill(std::move(record));
}

}  // namespace MorrowMediation::Request

namespace MorrowMediation::Core {

void MediationLog::LogRequest(std::string_view prefix, std::string_view step, const Request::RequestContext* context,
                              const Request::AdStepRecord* record, double value, const Api::AdValue* adValue,
                              const IAdError* error) {
    if (!IsEnabled()) return;
    std::string line(prefix);
    line += ": ==> ";
    line += step;
    if (context == nullptr) {
        line += " request param is null.";
        Request(line);
        return;
    }
    line += " # { Id=" + context->RequestKey() + ", PlacementId=" + context->PlacementId() +
            ", AdFormat=" + Api::ToString(context->AdFormat());
    if (!context->Group().IsEmpty()) line += ", LoadMethod=" + std::to_string(context->Group().concurrent);
    if (record != nullptr) {
        line += ", Step=" + std::to_string(record->AdStep()) +
                ", Platform=" + Api::ToString(static_cast<Api::Platform>(record->PlatformId())) + ", ";
        line += "SdkAppId=" + record->AppId() + ", SdkUnitId=" + record->UnitId() +
                ", ReqSdkUnitId=" + record->ReqSdkUnitId();
        // The test also catches NaN. A value of 0 with a step eCPM of 0.5 is logged as 0.5,
        // whereas without a record it is logged as given.
        if (!(value > 0)) value = record->Ecpm();
    }
    line += ", Value=" + Support::DotNet::FormatDouble(value);
    if (adValue != nullptr) line += ", AdValue=[" + adValue->ToString() + "]";
    if (error != nullptr) line += ", Error=[" + error->ToString() + "]";
    line += ". }";
    Request(line);
}

}  // namespace MorrowMediation::Core
