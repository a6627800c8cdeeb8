/*
 * Serves a fixed configuration from a local endpoint and reports how the mediation start-up used
 * it. The constructor must run before start-up: it opens the endpoint and notes the state that
 * start-up may change. AfterStartUp then compares that state with what the refresh left behind.
 * The unit groups are printed before and after the refresh, which shows whether the fetched
 * document changed the configuration already applied.
 */
#include "mediation_config_chapter.h"

#include "demo_frames.h"

#include <filesystem>
#include <string>

#include "Engine/Debug.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/ConfigEndpoint.h"
#include "Support/DotNet.h"

namespace {

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// What the back end answers this phone: two placements, the country it sees.
constexpr const char* ServedConfiguration =
    R"({"status":"ok","errno":0,"data":{"app_id":"1001","ip_country":"SG","controller":[
        {"app_placement_id":"reward_main","ad_style":"3","concurrent":1031,"timeout":30000,"conf_id":"srv-7",
         "ad":[{"platform_id":50027,"placement_app_id":"","placement_id":"max-reward-srv","extra_data":{"ecpm":4.2}},
               {"platform_id":50002,"placement_app_id":"","placement_id":"ca-reward-srv","extra_data":{"ecpm":2.1}}]},
        {"app_placement_id":"inter_main","ad_style":"1","concurrent":1024,"timeout":30000,"conf_id":"srv-7",
         "ad":[{"platform_id":50027,"placement_app_id":"","placement_id":"max-inter-srv","extra_data":{"ecpm":3.3}}]}],
        "config_global":{"adx_switch":"off"}}})";

// Lists the current ad unit groups with their number of networks, or "none" when there are none.
// Groups of two and one networks read "reward_main (2 units), inter_main (1 units)".
std::string Groups() {
    std::string text;
    for (const auto& group : MorrowMediation::Core::MediationController::Instance().DefaultAdService()->UnitGroups()) {
        text += (text.empty() ? "" : ", ") + group.PlacementId() + " (" + std::to_string(group.Networks().size()) +
                " units)";
    }
    return text.empty() ? "none" : text;
}

}  // namespace

// The cache file and the reported flag are sampled here, before start-up, because afterwards they
// could no longer tell a first run from a later one. Members are initialised in the order the
// class declares them, so the endpoint comes first.
MediationConfigChapter::MediationConfigChapter()
    : endpoint_(std::make_unique<Platform::Mediation::ConfigEndpoint>(
          std::vector<std::string>{"config.mediation.example"})),
      cachedAtStart_(std::filesystem::exists(MorrowMediation::Core::MediationController::CacheConfigPath())),
      reportedBefore_(MorrowMediation::Config::MediationKeyStore::IsAdConfigReported()) {
    endpoint_->SetDefaultReply(Platform::Mediation::EndpointReply::Document(ServedConfiguration));
    Say("configuration endpoint on https://" + endpoint_->Domain() + " (127.0.0.1:" +
        std::to_string(endpoint_->Port()) + "); start-up from " +
        (cachedAtStart_ ? "the cached configuration" : "the shipped default configuration"));
}

// Defined here and not in the header, where ConfigEndpoint is only declared: unique_ptr needs the
// complete type to delete it.
MediationConfigChapter::~MediationConfigChapter() = default;

void MediationConfigChapter::AfterStartUp() {
    using MorrowMediation::Config::MediationConfigFetcher;
    Say("configuration applied: " + Groups());
    // Both conditions are needed. Before the first request nothing is refreshing either, so the
    // second alone could end the wait before the refresh has begun.
    if (!StepFramesUntil([&] { return endpoint_->Requests() > 0 && !MediationConfigFetcher::Refreshing(); })) {
        Engine::Debug::LogError("[demo] the configuration refresh did not end");
        return;
    }
    // The condition never holds, so the 20 ms limit ends this wait and its result is ignored.
    StepFramesUntil([] { return false; }, std::chrono::milliseconds(20));  // the result event's frame
    // Success is read from the refresh time: zero means that no refresh has been recorded.
    const bool fetched = MediationConfigFetcher::LastRefreshTime() > 0;
    // The firstSend value is the opposite of the flag sampled in the constructor, so it prints
    // true when nothing had been reported before this start.
    Say(std::string("configuration refresh ") + (fetched ? "succeeded" : "failed") + " (firstSend " +
        Support::DotNet::FormatBool(!reportedBefore_) + "); cache " +
        (std::filesystem::exists(MorrowMediation::Core::MediationController::CacheConfigPath()) ? "written" : "absent") +
        ", used from the next start; still applied: " + Groups());
    endpoint_->Stop();
}
