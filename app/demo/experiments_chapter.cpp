/*
 * Sets up three experiments for the demo and later reports which groups the player landed in.
 * ConfigureDemoExperiments fills the settings before the experiment package is constructed, and
 * RunExperimentsChapter works on the started package through ExperimentClient. What was sent to
 * Firebase is read back from its journal, which also tells a first launch from a later one. The
 * chapter forces one group and clears it again, so it leaves the experiment as it found it.
 */
#include "experiments_chapter.h"

#include <cstdint>
#include <random>
#include <string>

#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/RemoteExperiment.h"
#include "Platform/Firebase/Analytics.h"
#include "demo_frames.h"

namespace {

namespace E = Foundation::Experiment;
using E::ExperimentGroup;
using Platform::Firebase::Analytics;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// Goes through the whole journal at every call, so repeated calls see events that arrived in
// between.
int EventsNamed(const std::string& name) {
    int count = 0;
    for (const auto& entry : Analytics::Journal().Entries("LogEvent")) {
        if (entry.args["name"] == name) ++count;
    }
    return count;
}

std::string LastProperty(const std::string& name) {
    std::string value = "(not set)";
    for (const auto& entry : Analytics::Journal().Entries("SetUserProperty")) {
        // Later entries overwrite earlier ones, so the latest value wins. dump gives JSON text,
        // which means a string appears with its quotes.
        if (entry.args["name"] == name) value = entry.args["value"].dump();
    }
    return value;
}

void PrintGroups(const std::string& when) {
    for (const auto& experiment : E::ExperimentClient::GetAllOpenedExperiments()) {
        std::string line = when + ": " + experiment->Name() + " (id " + std::to_string(experiment->Id()) + ", " +
                           E::ToString(experiment->ExperimentMode()) + ", " + std::to_string(experiment->GroupCount()) +
                           " groups) is in group " + E::ToString(experiment->Group()) + " by " +
                           E::ToString(experiment->GroupSource()) + " -> \"" +
                           E::ExperimentClient::GetReportingMsg(*experiment) + "\"";
        // Only remote experiments have entries to describe; for a local one the cast gives null
        // and the line stays as it is.
        if (const auto* remote = dynamic_cast<const E::RemoteExperiment*>(experiment.get())) {
            const std::string entries = remote->GetEntriesDesc();
            // Drops the last character, the separator that ends the description. The test for
            // empty text must come first, because size() - 1 would wrap around at zero.
            if (!entries.empty()) line += ", entries: " + entries.substr(0, entries.size() - 1);
        }
        Say(line);
    }
}

}  // namespace

void ConfigureDemoExperiments() {
    // A phone seeds its generator differently at every launch; so does the demo, so each fresh install
    // (a deleted demo-data folder) may land in other groups.
    Engine::Random::InitState(static_cast<std::uint32_t>(std::random_device{}()));
    // The settings are changed through the pointer that LoadSettings returns, and both lists are
    // replaced as a whole, so experiments set there before are gone.
    auto settings = E::ExperimentSettings::LoadSettings();
    settings->LocalExperiments = std::vector<E::LocalExpConfig>{
        {101, "demo_tutorial_length", {1, 1, 1}, E::ExperimentObject::All, E::GroupConflictStrategy::RegroupAll},
        {102, "demo_starter_price", {50, 50}, E::ExperimentObject::All, E::GroupConflictStrategy::NotSupported},
    };
    // Each group maps to the entries it stands for: group A gives demo_shop_variant the value
    // classic, group B big_icons.
    settings->RemoteExperiments = std::vector<E::RemoteExpConfig>{
        {201, "demo_shop_variant",
         {{ExperimentGroup::A, {{"demo_shop_variant", "classic"}}}, {ExperimentGroup::B, {{"demo_shop_variant", "big_icons"}}}}},
    };
}

void RunExperimentsChapter() {
    // A final status can also be a failed start, which is why IsInitialized is asked separately
    // afterwards.
    StepFramesUntil([] { return Foundation::GameServices::IsFinal(E::ExperimentClient::ExpClient().CurrentStatus()); });
    if (!E::ExperimentClient::IsInitialized()) {
        Say("the experiment package did not start (see the log above)");
        return;
    }
    const E::ExperimentModule& module = E::ExperimentClient::ExpClient();
    const std::string property = module.Settings().CustomReportProperty;
    // Groups drawn in this run send exp_new_group, while stored groups do not, so one such event
    // is enough to tell a first launch.
    const bool firstLaunch = EventsNamed("exp_new_group") > 0;
    Say(firstLaunch ? "first launch with these experiments: the groups were drawn now"
                    : "groups kept from an earlier run (nothing was drawn)");
    PrintGroups("opened");
    Say("user property " + property + " = " + LastProperty(property));

    // A tester forces the starter price into the other group for this session only.
    auto price = E::ExperimentClient::GetLocalExperiment("demo_starter_price");
    // The price experiment is configured with two groups, so the other one of A is B, and anything
    // but A leads to A.
    const ExperimentGroup other = price->Group() == ExperimentGroup::A ? ExperimentGroup::B : ExperimentGroup::A;
    E::ExperimentClient::SwitchExperimentIntoGroupForce("demo_starter_price", other, "DemoCheatPanel", false);
    // The property is read again from the journal, so the line shows whether the forced group was
    // reported.
    Say("forced demo_starter_price into " + E::ToString(other) + ": user property " + property + " = " +
        LastProperty(property));
    // Passing Invalidate as the group is how a force is taken back; the name and source stay the
    // same as in the call that set it.
    E::ExperimentClient::SwitchExperimentIntoGroupForce("demo_starter_price", ExperimentGroup::Invalidate, "DemoCheatPanel",
                                                        false);
    // price was fetched before the switch and is asked again here, so the line shows its group and
    // source after the clearing.
    Say("force cleared: back in " + E::ToString(price->Group()) + " by " + E::ToString(price->GroupSource()));

    // The count printed below is whatever has arrived when the wait ends, which may be fewer than
    // five after a timeout.
    StepFramesUntil([] { return EventsNamed("join_exp") >= 5; });
    Say("Firebase got " + std::to_string(EventsNamed("join_exp")) + " \"join_exp\" events, " +
        std::to_string(EventsNamed("exp_new_group")) + " \"exp_new_group\"");
}
