/*
 * Drives the tag event extension with simulated ad activity and logs what changes. It waits for
 * the extension to start, logs the strategy group and the sizes of the value histories, then
 * raises fills, paid ads and one analytics event. Frames are stepped between these stages to give
 * the extension time to react and save before each is logged again.
 */
#include "tag_events_chapter.h"

#include "demo_frames.h"

#include <array>
#include <string>

#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"
#include "Sorvex/Extension/Tag/TagEventExtension.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"
#include "Sorvex/Extension/Tag/UserStrategyGroup.h"

namespace {

namespace Tag = Sorvex::Extension::Tag;
using MorrowMediation::Api::AdFormat;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

void SayGroup(const char* when) {
    const Tag::StrategyGroupState state = Tag::UserStrategyGroup::CurrentState();
    Say(std::string("strategy group ") + when + ": " + state.group + " (priority " + std::to_string(state.priority) +
        ")");
}

// Prints six entries, one for each pairing of three ad types and two acquisition modes, as the
// archive's name and its number of records.
void SayHistories(const char* when) {
    std::string line = std::string("value histories ") + when + ":";
    for (const Tag::TagAdType type : {Tag::TagAdType::Banner, Tag::TagAdType::Interstitial, Tag::TagAdType::Reward}) {
        for (const auto mode : {Tag::AdValueAcquisitionMode::Fill, Tag::AdValueAcquisitionMode::Impression}) {
            line += " " + Tag::UserEcpmTagHandler::ArchiveName(type, mode) + "=" +
                    std::to_string(Tag::UserEcpmTagHandler::Records(type, mode).size());
        }
    }
    Say(line);
}

void StepSeconds(double seconds) {
    // The end time is fixed once and compared with unscaled time, so a changed time scale doesn't
    // stretch or shorten the wait.
    const double until = Engine::Time::unscaledTime() + seconds;
    StepFramesUntil([&] { return Engine::Time::unscaledTime() >= until; });
}

}  // namespace

void RunTagEventsChapter() {
    auto* tag = Sorvex::Core::S::Resolve<Tag::TagEventExtension>();
    auto* analysis = Sorvex::Core::S::Resolve<Sorvex::Analysis::IAnalysis>();
    if (tag == nullptr || analysis == nullptr) {
        Say("the tag event extension is not registered");
        return;
    }
    if (!StepFramesUntil([&] { return tag->CurrentStatus() == Foundation::GameServices::Status::Initialized; })) {
        Engine::Debug::LogError("[demo] the tag event extension did not start");
        return;
    }
    StepFramesUntil([] { return Tag::DynamicTagHandler::IsReady(); });
    StepSeconds(0.5);
    SayGroup("at start");
    SayHistories("at start");

    // The winning bids of three fills (price x 1000) and three paid ads (micro units).
    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    // The two lists use different units: 2400 here is a price of 2.4, while 180000 in the paid
    // list is 0.18 USD.
    const std::array<std::pair<AdFormat, std::int64_t>, 3> fills = {
        {{AdFormat::Interstitial, 2400}, {AdFormat::Interstitial, 3100}, {AdFormat::Banner, 150}}};
    for (const auto& [format, price] : fills) {
        mediation.RaiseWinnerAdLoaded(MorrowMediation::Api::AdInfo(format, 50002, "demo_unit", {price, "USD"}));
    }
    const std::array<std::pair<AdFormat, std::int64_t>, 3> paid = {
        {{AdFormat::Banner, 80}, {AdFormat::Reward, 180000}, {AdFormat::Interstitial, 45000}}};
    for (const auto& [format, micros] : paid) {
        MorrowMediation::Api::AdValue value(micros, "USD");
        mediation.RaiseAdRevenuePaid("demo_unit", format, 50002, value, std::nullopt);
    }
    // A dynamic condition of the second strategy.
    Sorvex::Analysis::AnalysisExtension::SendEvent(*analysis, "demo_shop_opened", {});
    StepSeconds(0.5);
    SayGroup("after the ads");

    // Histories are written at most every 5 s of unscaled time, only those that changed.
    StepSeconds(5.5);
    // With the half second before it, the wait comes to 6 s since the ads, longer than the save
    // interval, so the sizes are read after a save could fall due.
    SayHistories("after the save");
}
