// One paid ad against 20 eCPM rules whose histories are full (5 types x 100 records) and whose
// thresholds never match, so every rule is evaluated in full on every ad. Beside it the floor: the same
// record kept in plain lists, and the same 20 rules run by a plain gather, stable sort and scan. Both
// sides record the ad and evaluate the 20 rules; the answers are compared before the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "RatioReporter.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Sorvex/Extension/Tag/TagEventSetting.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Tasks/Executor.h"

namespace {

namespace Tag = Sorvex::Extension::Tag;
using Tag::AdValueAcquisitionMode;
using Tag::AdValueRecord;
using Tag::EcpmTagRule;
using Tag::TagAdType;

// Step given to AdvanceWallClock before each ad; it moves the clock on by one millisecond, so
// successive records get rising times.
constexpr std::int64_t kMsTicks = 10'000;

// Remote configuration holding the rule text only.
class RulesOnly final : public Sorvex::RemoteConfig::IRemoteConfig {
public:
    explicit RulesOnly(std::string text) : text_(std::move(text)) {}
    void InitAPI() override {}
    Foundation::GameServices::Status CurrentStatus() const override {
        return Foundation::GameServices::Status::Initialized;
    }
    Tasks::Task<Sorvex::RemoteConfig::FetchResult> GetFetchResultAsync(Sorvex::RemoteConfig::RemoteSource) override {
        return Tasks::FromResult(Sorvex::RemoteConfig::FetchResult::Success);
    }
    Sorvex::RemoteConfig::Model::ConfigValue GetValue(std::string_view, Sorvex::RemoteConfig::RemoteSource) override {
        return Sorvex::RemoteConfig::Model::ConfigValue::FromText(text_, Sorvex::RemoteConfig::ValueSource::Remote);
    }

private:
    std::string text_;
};

// Builds one rule object in the JSON form that the handler parses. As FloorMatches reads the
// limits, a negative timeLimit means no time limit, and a timesLimit of 0 means no limit on the
// number of records.
nlohmann::json Rule(int i, const char* type, double threshold, const char* method, int timeLimit, int timesLimit) {
    return {{"event_name", "rule_" + std::to_string(i)}, {"ad_type", type}, {"ecpm_threshold", threshold},
            {"calculation_method", method}, {"ad_value_acquisition_mode", "impression"},
            {"time_limit", timeLimit}, {"times_limit", timesLimit}};
}

// Never matching: values run 1000..1999, thresholds far outside.
std::string RuleText() {
    // The groups add up to 20 rules, named rule_0 to rule_19 by the shared counter. "Overtop"
    // rules get 1e9 and "under" rules get -1, so neither side of the value range can satisfy them.
    nlohmann::json rules = nlohmann::json::array();
    int i = 0;
    for (int k = 0; k < 4; ++k) rules.push_back(Rule(i++, "all", 1e9, "average_overtop", -1, 0));
    for (int k = 0; k < 3; ++k) rules.push_back(Rule(i++, "all", -1, "average_under", -1, 0));
    for (int k = 0; k < 3; ++k) rules.push_back(Rule(i++, "all", 1e9, "max_overtop", 100000, 0));
    for (int k = 0; k < 3; ++k) rules.push_back(Rule(i++, "all", -1, "min_under", 100000, 0));
    for (int k = 0; k < 2; ++k) rules.push_back(Rule(i++, "all", 1e9, "average_overtop", -1, 50));
    for (int k = 0; k < 2; ++k) rules.push_back(Rule(i++, "all", 1e9, "max_overtop", -1, -50));
    // These limits exceed one type's 100 records, so they cut only the merged list: of 500
    // records, 200 keeps the first 200 and -300 keeps the last 300.
    rules.push_back(Rule(i++, "all", -1, "min_under", 100000, 200));
    rules.push_back(Rule(i++, "all", -1, "average_under", 100000, -300));
    rules.push_back(Rule(i++, "all", 1e9, "average_overtop", 100000, 0));
    return rules.dump();
}

// The floor's histories: one plain list per type.
struct FloorLists {
    std::array<std::vector<AdValueRecord>, 5> lists;
};

// Position of a type in TagAdTypeOrder, which is also its slot in FloorLists. A type that is not
// found shares the last slot, 4, so the result stays within the five lists.
std::size_t Index(TagAdType type) {
    for (std::size_t i = 0; i < Tag::TagAdTypeOrder.size(); ++i) {
        if (Tag::TagAdTypeOrder[i] == type) return i;
    }
    return 4;
}

// Works out one rule from scratch: gather the lists of the rule's types, sort by time, cut by
// count, cut by time, then scan. The count cut comes before the time cut; swapping them could
// choose different records and so change the answer.
bool FloorMatches(const FloorLists& floor, const EcpmTagRule& rule, std::int64_t firstOpen) {
    std::vector<AdValueRecord> selection;
    for (std::size_t i = 0; i < Tag::TagAdTypeOrder.size(); ++i) {
        if (!Tag::HasType(rule.AdType, Tag::TagAdTypeOrder[i])) continue;
        selection.insert(selection.end(), floor.lists[i].begin(), floor.lists[i].end());
    }
    // Each list is already in time order, but the lists are joined type after type. The stable
    // sort keeps records with equal times in type order, so the count cut below is deterministic.
    std::stable_sort(selection.begin(), selection.end(),
                     [](const AdValueRecord& a, const AdValueRecord& b) { return a.Time < b.Time; });
    const int n = rule.TimesLimit;
    // A negative limit keeps the newest records and a positive one the oldest. With 500 records,
    // -50 erases the first 450, while 50 keeps only the first 50.
    if (n < 0 && selection.size() > static_cast<std::size_t>(-n)) {
        selection.erase(selection.begin(), selection.end() - (-n));
    } else if (n > 0 && selection.size() > static_cast<std::size_t>(n)) {
        selection.resize(static_cast<std::size_t>(n));
    }
    if (rule.TimeLimit >= 0) {
        // TimeLimit counts hours from firstOpen, and a record exactly at the end still counts. The
        // cast comes before the multiplication because 100000 * 3'600'000 does not fit in a 32-bit
        // int.
        const std::int64_t end = firstOpen + static_cast<std::int64_t>(rule.TimeLimit) * 3'600'000;
        std::erase_if(selection, [&](const AdValueRecord& r) { return r.Time > end; });
    }
    double sum = 0;
    bool any = false;
    bool some = false;
    for (const AdValueRecord& r : selection) {
        sum += static_cast<double>(r.Value);
        any = true;
        // The maximum reaches the threshold exactly when some value does, so no maximum is kept;
        // the minimum works likewise with a strict comparison. An empty selection leaves `some`
        // false.
        if (rule.Method == Tag::CalculationMethod::MaxOverTop && static_cast<float>(r.Value) >= rule.Threshold)
            some = true;
        if (rule.Method == Tag::CalculationMethod::MinUnder && static_cast<float>(r.Value) < rule.Threshold)
            some = true;
    }
    // An empty selection averages 0 rather than dividing by zero, so an AverageUnder rule with a
    // positive threshold then holds.
    const double average = any ? sum / static_cast<double>(selection.size()) : 0.0;
    switch (rule.Method) {
        case Tag::CalculationMethod::MaxOverTop:
        case Tag::CalculationMethod::MinUnder: return some;
        case Tag::CalculationMethod::AverageOverTop: return average >= rule.Threshold;
        case Tag::CalculationMethod::AverageUnder: return average < rule.Threshold;
        default: return false;
    }
}

// State shared by the check and both benchmarks. Members are destroyed in reverse order, so
// `background`, declared first, outlives the engine.
struct World {
    Tasks::ManualExecutor background;
    std::unique_ptr<Engine::GameEngine> engine;
    std::unique_ptr<RulesOnly> remote;
    FloorLists floor;
    std::vector<EcpmTagRule> rules;
    std::int64_t firstOpen = 0;
    std::int64_t next = 0;

    World() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        engine = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background);
        // The settings are registered before the handler is initialised below.
        auto setting = std::make_shared<Tag::TagEventSetting>();
        setting->LogLevel = Foundation::GameServices::LogLevel::None;
        Foundation::GameServices::SettingStore::RegisterSettings(setting);
        firstOpen = Sorvex::Core::Utils::TimeUtil::TimeMilliseconds();
        remote = std::make_unique<RulesOnly>(RuleText());
        Tag::UserEcpmTagHandler::Initialize(*remote, firstOpen);
        // The floor runs on a copy of the rules the handler parsed, so both sides evaluate the
        // same 20.
        rules = *Tag::UserEcpmTagHandler::Rules();
        // Fills one type after another, 500 ads in all, which leaves every list at its cap of 100.
        for (TagAdType type : Tag::TagAdTypeOrder) {
            for (int i = 0; i < 100; ++i) Record(type);
        }
    }

    // The value and time the next ad gets (1 ms later each).
    std::int64_t NextValue() { return 1000 + (next++ * 7919) % 1000; }

    // Gives both sides the same ad: the clock moves once and one value is drawn, then each side
    // stores it. Drawing a value per side would make the histories differ.
    void Record(TagAdType type) {
        engine->AdvanceWallClock(kMsTicks);
        const std::int64_t value = NextValue();
        Tag::UserEcpmTagHandler::Record(type, AdValueAcquisitionMode::Impression, value);
        FloorRecord(type, value);
    }
    void FloorRecord(TagAdType type, std::int64_t value) {
        auto& list = floor.lists[Index(type)];
        // A full list drops its record at index 50, not its oldest. The first 50 records ever
        // stored therefore stay, followed by the 50 newest once the new one is added.
        if (list.size() >= 100) list.erase(list.begin() + 50);
        list.push_back({static_cast<std::int32_t>(type), value, Sorvex::Core::Utils::TimeUtil::TimeMilliseconds()});
    }
};

// Built on the first call, which main makes through SameAnswers, so filling the histories is not
// part of a timed run.
World& TheWorld() {
    static World world;
    return world;
}

const std::array<MorrowMediation::Api::AdFormat, 3> kFormats = {
    MorrowMediation::Api::AdFormat::Banner, MorrowMediation::Api::AdFormat::Interstitial,
    MorrowMediation::Api::AdFormat::Reward};

// Enters through the mediation's paid event, not through World::Record, so the floor's lists do
// not receive these ads.
void PaidAdAgainst20RulesSorvex(benchmark::State& state) {
    World& world = TheWorld();
    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    std::size_t i = 0;
    for (auto _ : state) {
        world.engine->AdvanceWallClock(kMsTicks);
        MorrowMediation::Api::AdValue value(world.NextValue(), "USD");
        mediation.RaiseAdRevenuePaid("unit", kFormats[i++ % kFormats.size()], 0, value, std::nullopt);
    }
}

// Updates only the floor's lists, with the same clock step, value sequence and rotation of formats
// as the other case.
void PaidAdAgainst20RulesFloor(benchmark::State& state) {
    World& world = TheWorld();
    std::size_t i = 0;
    for (auto _ : state) {
        world.engine->AdvanceWallClock(kMsTicks);
        const TagAdType type = Tag::FromAdFormat(kFormats[i++ % kFormats.size()]);
        world.FloorRecord(type, world.NextValue());
        bool any = false;
        // FloorMatches stands to the left of ||, so a rule that holds does not short-circuit the
        // evaluation of those after it.
        for (const EcpmTagRule& rule : world.rules) any = FloorMatches(world.floor, rule, world.firstOpen) || any;
        benchmark::DoNotOptimize(any);
    }
}

BENCHMARK(PaidAdAgainst20RulesSorvex)->Name("PaidAdAgainst20Rules__Sorvex");
BENCHMARK(PaidAdAgainst20RulesFloor)->Name("PaidAdAgainst20Rules__FloorGatherSortScan");

// The same answers on the same histories, for these thresholds and for ones that do match.
bool SameAnswers() {
    World& world = TheWorld();
    for (const bool middle : {false, true}) {
        // The rule is taken by value, so changing its threshold leaves world.rules as parsed for
        // the timed runs.
        for (EcpmTagRule rule : world.rules) {
            if (middle) rule.Threshold = 1500.0f;  // in the middle of the values: some rules hold
            if (Tag::UserEcpmTagHandler::Matches(rule) != FloorMatches(world.floor, rule, world.firstOpen)) {
                std::fprintf(stderr, "answers differ for %s\n", rule.EventName.c_str());
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!SameAnswers()) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratio (goal: the floor at least 5x slower)\n");
    PrintRatio(reporter, "gather, sort and scan / one paid ad, 20 rules", "PaidAdAgainst20Rules__FloorGatherSortScan",
               "PaidAdAgainst20Rules__Sorvex");
    // The default executor points at a member of the static World, so it is cleared before that
    // object is destroyed at exit. The engine is then released here rather than during static
    // destruction; no case can run after this.
    Tasks::SetDefaultExecutor(nullptr);
    TheWorld().engine.reset();
    benchmark::Shutdown();
    return 0;
}
