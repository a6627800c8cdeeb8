/*
 * Keeps a value history for each pair of ad type and acquisition mode, and sends an analysis event
 * once when a remote rule matches that history. A mediation callback goes through OnMediationAd to
 * Record, which updates the stored extremes and the record list, and then to Evaluate with the
 * rules of that type and mode. Matches tries the stored extremes first and otherwise selects
 * records through cached aggregates. The steps share one EcpmState, and the first call of State()
 * also subscribes the callbacks. Ads that arrive before Initialize are just recorded; Initialize
 * then evaluates the rules against the stored history.
 */
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"

#include "TagState.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <memory>
#include <set>

#include "Engine/Time.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Initializer/EngineContext.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Extension::Tag {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;
using Foundation::Archive::IObjectArchive;
using Foundation::Archive::IPreferenceArchive;
using RecordArchive = IObjectArchive<AdValueRecordList>;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::size_t kTypes = TagAdTypeOrder.size();
constexpr std::size_t kModes = 3;

// The position in TagAdTypeOrder, used as the first index into the histories. A type that is not
// in the order shares the last slot, so the result is a valid index for any input.
std::size_t TypeIndex(TagAdType type) {
    for (std::size_t i = 0; i < kTypes; ++i) {
        if (TagAdTypeOrder[i] == type) return i;
    }
    return kTypes - 1;
}

// What is left of a selection, as the calculation needs it.
struct Summary {
    std::size_t count = 0;
    std::int64_t max = 0;
    std::int64_t min = 0;
    double sum = 0;

    // The count decides whether max and min hold a value yet. Starting from the zeros alone would
    // give a maximum of 0 for a first value of -5.
    void Add(std::int64_t value) {
        if (count == 0 || value > max) max = value;
        if (count == 0 || value < min) min = value;
        sum += static_cast<double>(value);
        ++count;
    }
};

// Running aggregates of one record list by position (highest, lowest and sum of the first i + 1
// records), rebuilt only after the list changed: a rule without a count limit then costs one binary
// search per type instead of a gather, a sort and a scan.
struct Aggregates {
    // No history starts at this version (they start at 0), so the first use rebuilds the
    // aggregates even for a list that was never changed.
    std::uint64_t version = ~std::uint64_t{0};
    const std::vector<AdValueRecord>* records = nullptr;
    std::vector<std::int64_t> max;
    std::vector<std::int64_t> min;
    std::vector<double> sum;
    bool sorted = true;  // by time, oldest first

    // The first k records into the summary.
    void AddFirst(std::size_t k, Summary& into) const {
        // Position k - 1 covers the first k records, so an empty prefix has to leave before the
        // subtraction wraps. For values 5, 9, 2 and k = 2 this merges max 9, min 5 and sum 14.
        if (k == 0) return;
        if (into.count == 0 || max[k - 1] > into.max) into.max = max[k - 1];
        if (into.count == 0 || min[k - 1] < into.min) into.min = min[k - 1];
        into.sum += sum[k - 1];
        into.count += k;
    }
    // The records up to the time (all of them without a window).
    void AddUntil(bool window, std::int64_t end, Summary& into) const {
        if (!window) return AddFirst(records->size(), into);
        if (sorted) {
            // Finds the first record later than the end, so records exactly at the end count. With
            // times 10, 20, 20, 30 and end 20 the distance is 3, and the first three records are
            // taken.
            const auto last = std::upper_bound(records->begin(), records->end(), end,
                                               [](std::int64_t time, const AdValueRecord& r) { return time < r.Time; });
            return AddFirst(static_cast<std::size_t>(last - records->begin()), into);
        }
        // When times go backwards in the list, the records inside the window need not form a
        // prefix, so each one is tested.
        for (const AdValueRecord& record : *records) {
            if (record.Time <= end) into.Add(record.Value);
        }
    }
};

struct History {
    std::string name;
    std::shared_ptr<RecordArchive> archive;
    // Raised with each change of the record list; AggregatesOf compares it to see whether its
    // cached copy is stale.
    std::uint64_t version = 0;
    Aggregates aggregates;
};

// Shared by the mediation callbacks, the update hook and the public methods. reported holds event
// names already sent, and changed holds archive names that wait for the next save. rules is absent
// until Initialize has parsed a configuration, which differs from an empty list that was parsed
// but gave no usable rule.
struct EcpmState {
    std::set<std::string> reported;
    std::array<std::array<std::unique_ptr<History>, kModes>, kTypes> histories;
    std::set<std::string> changed;
    double lastSave = 0;
    std::optional<std::vector<EcpmTagRule>> rules;
    std::int64_t firstOpenTime = 0;
    std::shared_ptr<IPreferenceArchive> extremes;
    std::vector<AdValueRecord> selection;  // scratch of one evaluation
    bool setUp = false;
};

EcpmState& State();

// Lets RecordsOf return a reference when an archive has no value yet. Its address also differs
// from that of a live list, which AggregatesOf notices.
const std::vector<AdValueRecord> kNoRecords;

IPreferenceArchive& Extremes(EcpmState& state) {
    if (!state.extremes) state.extremes = Archives::GetArchive<IPreferenceArchive>(UserEcpmTagHandler::ExtremesArchive);
    return *state.extremes;
}

// Both Record and QuickDecision build their keys here. A change of the format would leave the
// values already stored under the old keys unread.
std::string ExtremeKey(const char* prefix, TagAdType type, AdValueAcquisitionMode mode) {
    return std::string(prefix) + "_" + ToString(type) + "_" + ToString(mode);
}

// Tells a missing key from a stored value by asking with two different defaults. A missing key
// answers with the lowest and then the highest number, while a stored value answers the same both
// times, even if it is the lowest number itself.
std::optional<std::int64_t> StoredLong(const IPreferenceArchive& prefs, const std::string& key) {
    constexpr auto low = std::numeric_limits<std::int64_t>::min();
    constexpr auto high = std::numeric_limits<std::int64_t>::max();
    const std::int64_t value = prefs.GetLong(key, low);
    if (value == low && prefs.GetLong(key, high) == high) return std::nullopt;
    return value;
}

// Opens the archive of a pair at first use and keeps it in its slot. The slot holds a pointer, so
// the History stays at one address for the life of the state, and Matches can hold pointers to its
// aggregates.
History& HistoryOf(TagAdType type, AdValueAcquisitionMode mode) {
    EcpmState& state = State();
    // The remainder keeps the second index inside the array for any mode value.
    std::unique_ptr<History>& slot = state.histories[TypeIndex(type)][static_cast<std::size_t>(mode) % kModes];
    if (!slot) {
        slot = std::make_unique<History>();
        slot->name = UserEcpmTagHandler::ArchiveName(type, mode);
        slot->archive = Archives::GetArchive<RecordArchive>(slot->name);
        const auto& live = slot->archive->MemoryValue();
        detail::Info("获取历史归档[" + slot->name + "].count=[" +
                     std::to_string(live ? live->Records.size() : 0) + "]");
    }
    return *slot;
}

const std::vector<AdValueRecord>& RecordsOf(History& history) {
    const auto& live = history.archive->MemoryValue();
    return live ? live->Records : kNoRecords;
}

// Returns the cached aggregates, or rebuilds them in one pass when the list has changed. The
// result stays usable until the next Record for the same pair, since it also points to the live
// list.
const Aggregates& AggregatesOf(History& history) {
    Aggregates& aggregates = history.aggregates;
    const std::vector<AdValueRecord>& records = RecordsOf(history);
    // The version notices added records, and the address notices that another vector has taken the
    // place of the old one, such as the first live list replacing kNoRecords.
    if (aggregates.version == history.version && aggregates.records == &records) return aggregates;
    aggregates.version = history.version;
    aggregates.records = &records;
    aggregates.sorted = true;
    aggregates.max.resize(records.size());
    aggregates.min.resize(records.size());
    aggregates.sum.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int64_t value = records[i].Value;
        aggregates.max[i] = i == 0 ? value : std::max(aggregates.max[i - 1], value);
        aggregates.min[i] = i == 0 ? value : std::min(aggregates.min[i - 1], value);
        aggregates.sum[i] = (i == 0 ? 0.0 : aggregates.sum[i - 1]) + static_cast<double>(value);
        // One step back in time is enough to rule out the binary search and the merge. Equal times
        // still count as sorted.
        if (i > 0 && records[i].Time < records[i - 1].Time) aggregates.sorted = false;
    }
    return aggregates;
}

// Applies the method of the rule to the selection. Without records the two extreme methods fail,
// but the average is taken as 0, so AverageUnder with threshold 5 succeeds on an empty selection
// and AverageOverTop fails. An unknown method never matches.
bool Calculate(const EcpmTagRule& rule, const Summary& left) {
    const float threshold = rule.Threshold;
    const bool debug = detail::DebugOn();
    const double average = left.count == 0 ? 0.0 : left.sum / static_cast<double>(left.count);
    const std::string h = debug ? Support::DotNet::FormatFloat(threshold) : std::string();
    switch (rule.Method) {
        case CalculationMethod::MaxOverTop:
            if (debug && left.count > 0) detail::Debug("当前记录最大值 ：" + std::to_string(left.max) + ",比较值 : " + h);
            // The value is compared as a float, which is exact up to 16,777,216 and may round
            // larger numbers.
            return left.count > 0 && static_cast<float>(left.max) >= threshold;
        case CalculationMethod::MinUnder:
            if (debug && left.count > 0) detail::Debug("当前记录最小值 ：" + std::to_string(left.min) + ",比较值 : " + h);
            return left.count > 0 && static_cast<float>(left.min) < threshold;
        case CalculationMethod::AverageOverTop:
            if (debug) detail::Debug("当前记录平均值 ：" + Support::DotNet::FormatDouble(average) + ",比较大值 : " + h);
            return average >= static_cast<double>(threshold);
        case CalculationMethod::AverageUnder:
            if (debug) detail::Debug("当前记录平均值 ：" + Support::DotNet::FormatDouble(average) + ",比较小值 : " + h);
            return average < static_cast<double>(threshold);
        case CalculationMethod::Unknown:
            break;
    }
    return false;
}

// The quick decision by the stored extremes of the first type of the rule; absent when it does not
// apply (or the lowest value is not known yet).
std::optional<bool> QuickDecision(const EcpmTagRule& rule) {
    const bool max = rule.Method == CalculationMethod::MaxOverTop;
    // The extremes know neither times nor positions, so a rule with a time window or a count limit
    // has to go through the records. A negative TimeLimit means no window, and a TimesLimit of 0
    // means no count limit.
    if ((!max && rule.Method != CalculationMethod::MinUnder) || rule.TimeLimit >= 0 || rule.TimesLimit != 0)
        return std::nullopt;
    const TagAdType* first = nullptr;
    for (const TagAdType& type : TagAdTypeOrder) {
        if (HasType(rule.AdType, type)) {
            first = &type;
            break;
        }
    }
    if (first == nullptr) return std::nullopt;
    IPreferenceArchive& prefs = Extremes(State());
    const float threshold = rule.Threshold;
    std::int64_t stored = 0;
    bool success = false;
    if (max) {
        stored = prefs.GetLong(ExtremeKey("cam_max", *first, rule.Mode), 0);
        success = threshold < static_cast<float>(stored);
    } else {
        // With no stored minimum there is nothing to compare, so the caller goes on to the
        // records.
        const std::optional<std::int64_t> lowest = StoredLong(prefs, ExtremeKey("cam_min", *first, rule.Mode));
        if (!lowest) return std::nullopt;
        stored = *lowest;
        success = threshold > static_cast<float>(stored);
    }
    if (detail::DebugOn()) {
        const char* relation = max ? (success ? " > " : " <= ") : (success ? " < " : " >= ");
        detail::Debug(ToString(*first) + (max ? " maxValue = " : " minValue = ") + std::to_string(stored) + relation +
                      "threshold [" + Support::DotNet::FormatFloat(threshold) + "]," + rule.EventName +
                      (success ? " -> success!" : " -> failed!"));
    }
    return success;
}

// The count-limited part of a rule's records in the order a stable sort by time of the gathered lists
// gives (on equal times the earlier type of the order first, a list in its own order): the first n
// (n > 0) or the last -n (n < 0), each kept when inside the window.
void AddCounted(const std::array<const Aggregates*, kTypes>& lists, std::size_t used, std::int32_t n, bool window,
                std::int64_t end, std::vector<AdValueRecord>& scratch, Summary& into) {
    std::size_t total = 0;
    bool sorted = true;
    for (std::size_t i = 0; i < used; ++i) {
        total += lists[i]->records->size();
        sorted = sorted && lists[i]->sorted;
    }
    // Widened before the sign is turned, because the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const std::size_t count = n < 0 ? static_cast<std::size_t>(-static_cast<std::int64_t>(n)) : static_cast<std::size_t>(n);
    const std::size_t take = std::min(count, total);
    // The merges below need each list in time order. If one is not, the lists are gathered in type
    // order and sorted stably, which gives the same order on equal times.
    if (!sorted) {
        scratch.clear();
        for (std::size_t i = 0; i < used; ++i) scratch.insert(scratch.end(), lists[i]->records->begin(), lists[i]->records->end());
        std::stable_sort(scratch.begin(), scratch.end(),
                         [](const AdValueRecord& a, const AdValueRecord& b) { return a.Time < b.Time; });
        // With 10 records and n = -3, take is 3 and from is 7, so positions 7 to 9 are read. The
        // window is tested after the count, so a record outside it still uses up one of the
        // places.
        const std::size_t from = n < 0 ? total - take : 0;
        for (std::size_t i = from; i < from + take; ++i) {
            if (!window || scratch[i].Time <= end) into.Add(scratch[i].Value);
        }
        return;
    }
    // Each pair bounds what is left of one list. The merge of the oldest moves begin forward and
    // the merge of the newest moves last back, so nothing is copied.
    std::array<const AdValueRecord*, kTypes> begin{};
    std::array<const AdValueRecord*, kTypes> last{};
    for (std::size_t i = 0; i < used; ++i) {
        begin[i] = lists[i]->records->data();
        last[i] = begin[i] + lists[i]->records->size();
    }
    if (n > 0) {
        for (std::size_t step = 0; step < take; ++step) {
            // kTypes stands for no list chosen yet. As take is at most total, some list still has
            // a record at each step, and best is a real index afterwards.
            std::size_t best = kTypes;
            for (std::size_t i = 0; i < used; ++i) {
                // The strict comparison keeps the earlier type on equal times, as the stable sort
                // would.
                if (begin[i] != last[i] && (best == kTypes || begin[i]->Time < begin[best]->Time)) best = i;
            }
            const AdValueRecord& record = *begin[best]++;
            if (window && record.Time > end) break;  // all later ones are later still
            into.Add(record.Value);
        }
        return;
    }
    for (std::size_t step = 0; step < take; ++step) {
        std::size_t best = kTypes;
        for (std::size_t i = 0; i < used; ++i) {
            // Read from the end, equal times must give the later type first, hence the >= here. If
            // two types both have a record at time 50 and n = -1, the one of the later type is
            // taken.
            if (begin[i] != last[i] && (best == kTypes || (last[i] - 1)->Time >= (last[best] - 1)->Time)) best = i;
        }
        const AdValueRecord& record = *--last[best];
        // This walk goes back in time, so a record after the end is skipped without stopping: the
        // next ones may lie inside the window.
        if (!window || record.Time <= end) into.Add(record.Value);
    }
}

// Writes changed histories in batches, so that an ad costs no save of its own. The interval
// restarts even if nothing has changed.
void OnUpdate() {
    EcpmState& state = State();
    const double now = Engine::Time::unscaledTime();
    if (now - state.lastSave < UserEcpmTagHandler::SaveIntervalSeconds) return;
    state.lastSave = now;
    if (state.changed.empty()) return;
    std::set<std::string> names;
    // Emptied before the saves, so that a name added from here on is kept for the next round.
    names.swap(state.changed);
    for (const std::string& name : names) {
        auto archive = Archives::GetArchive<RecordArchive>(name);
        auto saving = archive->Save();
        (void)saving;
    }
}

void OnMediationAd(const MorrowMediation::Api::AdInfo& info, AdValueAcquisitionMode mode) {
    // Never into the mediation's chain: the other subscribers must still get the ad.
    try {
        const TagAdType type = FromAdFormat(info.AdFormat);
        // Recorded before the rules are looked at, so the new value takes part in its own
        // evaluation and is kept even while no rules are loaded.
        UserEcpmTagHandler::Record(type, mode, info.AdValue.Value);
        const auto& rules = State().rules;
        if (!rules) return;
        // Points into the rule list of the state, so that list must not be replaced while Evaluate
        // runs.
        std::vector<const EcpmTagRule*> matching;
        for (const EcpmTagRule& rule : *rules) {
            if (HasType(rule.AdType, type) && rule.Mode == mode) matching.push_back(&rule);
        }
        if (!matching.empty()) UserEcpmTagHandler::Evaluate(matching);
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
}

void SetUp(EcpmState& state) {
    // Set before the rest, so that a State() call made during the set-up does not enter it again.
    // A state made after a process reset starts with false and is set up anew.
    state.setUp = true;
    Foundation::Initializer::EngineContext::Instance().SubscribeUpdate(&OnUpdate);
    // Has to come before the first record archive is opened. HistoryOf keeps this order because it
    // calls State() first.
    Archives::RegisterObjectArchiveCreator<AdValueRecordList>(".bytes",
                                                              std::make_shared<AdValueRecordListSerializer>());
    auto reported = Archives::GetJsonArchive<EventListDoc>(UserEcpmTagHandler::ReportedArchive);
    // Event names saved by Evaluate are taken over, so they are not sent again.
    if (const auto& live = reported->MemoryValue()) state.reported.insert(live->events.begin(), live->events.end());
    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    mediation.SubscribeWinnerAdLoaded(&UserEcpmTagHandler::OnWinnerAdLoaded);
    mediation.SubscribeAdRevenuePaid(&UserEcpmTagHandler::OnAdRevenuePaid);
}

EcpmState& State() {
    EcpmState& state = detail::ProcessState<EcpmState>();
    if (!state.setUp) SetUp(state);
    return state;
}

// The member has to be called array, because WrapArray puts the remote text under that key.
struct RuleDoc {
    std::vector<EcpmTagRuleItem> array;
};
SORVEX_SERIALIZABLE(RuleDoc, array)

}  // namespace

// The name opens the archive and also marks it in changed, from which OnUpdate opens it again.
// Equal names for two pairs would mix their histories.
std::string UserEcpmTagHandler::ArchiveName(TagAdType type, AdValueAcquisitionMode mode) {
    return "S_" + ToString(type) + "_" + ToString(mode);
}

// Loads the rules and evaluates them at once against the records collected so far. firstOpenTime
// is stored first because Matches needs it for the end of a window. An empty remote text leaves
// the rules as they were.
void UserEcpmTagHandler::Initialize(RemoteConfig::IRemoteConfig& remoteConfig, std::int64_t firstOpenTime) {
    EcpmState& state = State();
    state.firstOpenTime = firstOpenTime;
    detail::Debug("Initialize UserEcpmTagHandler.");
    const std::string text = remoteConfig.GetValue(RemoteKey, RemoteConfig::RemoteSource::Firebase).StringValue();
    detail::Info(std::string(RemoteKey) + " = " + text + ".");
    if (text.empty()) return;
    try {
        const RuleDoc doc = Engine::JsonUtility::FromJson<RuleDoc>(detail::WrapArray(text));
        std::vector<EcpmTagRule> rules;
        for (const EcpmTagRuleItem& item : doc.array) {
            // An item that does not compile is left out, and the others still apply.
            if (auto rule = EcpmTagRule::Compile(item)) rules.push_back(std::move(*rule));
        }
        state.rules = std::move(rules);
    } catch (const std::exception& e) {
        // Text that cannot be parsed also drops rules from an earlier call, so later ads are
        // recorded but not evaluated.
        state.rules.reset();
        detail::Error(e.what());
        return;
    }
    std::vector<const EcpmTagRule*> all;
    // The pointers are taken after the list has reached its final place in the state; taken
    // earlier, they could point into moved or regrown storage.
    for (const EcpmTagRule& rule : *state.rules) all.push_back(&rule);
    Evaluate(all);
}

void UserEcpmTagHandler::OnWinnerAdLoaded(const MorrowMediation::Api::AdInfo& info) {
    OnMediationAd(info, AdValueAcquisitionMode::Fill);
}

void UserEcpmTagHandler::OnAdRevenuePaid(const MorrowMediation::Api::AdInfo& info) {
    OnMediationAd(info, AdValueAcquisitionMode::Impression);
}

// Updates the extremes and the history for one ad. The extremes are written to the preferences
// here, while the history is changed in memory and saved later by OnUpdate.
void UserEcpmTagHandler::Record(TagAdType type, AdValueAcquisitionMode mode, std::int64_t value) {
    EcpmState& state = State();
    if (detail::DebugOn())
        detail::Debug("receive---" + ToString(type) + "--" + ToString(mode) + "---valued=>" + std::to_string(value));
    IPreferenceArchive& prefs = Extremes(state);
    const std::string maxKey = ExtremeKey("cam_max", type, mode);
    // A missing maximum reads as 0, so a zero or negative value is never stored as one. The
    // minimum below has no such floor: the first value is stored whatever it is.
    if (prefs.GetLong(maxKey, 0) < value) prefs.SetLong(maxKey, value);
    const std::string minKey = ExtremeKey("cam_min", type, mode);
    const std::optional<std::int64_t> lowest = StoredLong(prefs, minKey);
    if (!lowest || value < *lowest) prefs.SetLong(minKey, value);

    History& history = HistoryOf(type, mode);
    auto& live = history.archive->MemoryValue();
    // The archive may hold no value yet, and the first record then creates the list.
    if (!live) live = AdValueRecordList{};
    std::vector<AdValueRecord>& records = live->Records;
    if (records.size() >= MaxRecords) records.erase(records.begin() + static_cast<std::ptrdiff_t>(RemovedWhenFull));
    records.push_back({static_cast<std::int32_t>(type), value, Core::Utils::TimeUtil::TimeMilliseconds()});
    // Must follow each change of the list; otherwise AggregatesOf would go on serving aggregates
    // without the new record.
    ++history.version;
    state.changed.insert(history.name);
}

void UserEcpmTagHandler::Evaluate(const std::vector<const EcpmTagRule*>& rules) {
    EcpmState& state = State();
    if (rules.empty()) {
        detail::Debug("========================开始匹配，Conditions为空=========================");
        return;
    }
    if (detail::DebugOn())
        detail::Debug("========================开始匹配，Conditions[" + std::to_string(rules.size()) +
                      "]========================");
    auto* analysis = Core::S::Resolve<Analysis::IAnalysis>();
    bool sent = false;
    for (const EcpmTagRule* rule : rules) {
        const std::string& name = rule->EventName;
        // Checked inside the loop, so a name sent a moment ago counts too. Two rules with the same
        // event name therefore act as alternatives: the first match sends it and the other is
        // skipped.
        if (state.reported.contains(name)) {
            if (detail::DebugOn()) detail::Debug(name + " 已上报过，不再上报");
        } else if (Matches(*rule)) {
            if (detail::DebugOn()) detail::Debug(name + " 匹配成功");
            if (analysis == nullptr) {
                detail::Error("Analysis Object is null");
                // The name is not marked as reported, so a later evaluation can still send it.
                continue;
            }
            Analysis::AnalysisExtension::SendEvent(*analysis, name, {});
            state.reported.insert(name);
            sent = true;
        } else if (detail::DebugOn()) {
            detail::Debug(name + " 不匹配");
        }
    }
    // The names are saved once after the loop, however many events were sent.
    if (sent) {
        auto archive = Archives::GetJsonArchive<EventListDoc>(ReportedArchive);
        archive->MemoryValue() = EventListDoc{{state.reported.begin(), state.reported.end()}};
        auto saving = archive->Save();
        (void)saving;
    }
    detail::Debug("========================匹配完成========================");
}

// Decides one rule without sending anything. If the extremes give no answer, it collects the lists
// of the types in the rule, reduces them to a Summary by count and window, and lets Calculate
// compare.
bool UserEcpmTagHandler::Matches(const EcpmTagRule& rule) {
    EcpmState& state = State();
    if (const std::optional<bool> quick = QuickDecision(rule)) return *quick;

    const bool debug = detail::DebugOn();
    const std::string& n = rule.EventName;
    std::array<const Aggregates*, kTypes> lists{};
    std::size_t used = 0;
    std::size_t total = 0;
    for (const TagAdType& type : TagAdTypeOrder) {
        if (!HasType(rule.AdType, type)) continue;
        const Aggregates& aggregates = AggregatesOf(HistoryOf(type, rule.Mode));
        lists[used++] = &aggregates;
        total += aggregates.records->size();
        if (debug)
            detail::Debug(n + " -> " + ToString(type) + " matches " + TagAdTypeText(rule.AdType) + ",add it's record [" +
                          std::to_string(aggregates.records->size()) + "].");
    }
    if (debug) detail::Debug(n + " -> Sort by timestamp.");

    const std::int32_t times = rule.TimesLimit;
    const bool window = rule.TimeLimit >= 0;
    // Hours after the first open, in milliseconds: a TimeLimit of 24 adds 86,400,000. For a
    // negative limit the result has no meaning, and window keeps it unused.
    const std::int64_t end = state.firstOpenTime + static_cast<std::int64_t>(rule.TimeLimit) * kHourMs;
    // With a limit of -5 and 3 records there is nothing to cut off, so this is false and the whole
    // selection is used.
    const bool newest = times < 0 && total > static_cast<std::size_t>(-static_cast<std::int64_t>(times));
    if (times != 0 && debug) detail::Debug(n + (newest ? " -> 提取近 " : " -> 提取前 ") + std::to_string(times) + " 个.");
    Summary left;
    if (times == 0 || (times < 0 && !newest) || (times > 0 && static_cast<std::size_t>(times) >= total)) {
        // The whole selection: its order does not matter.
        for (std::size_t i = 0; i < used; ++i) lists[i]->AddUntil(window, end, left);
    } else {
        AddCounted(lists, used, times, window, end, state.selection, left);
    }
    if (window && debug) detail::Debug(n + " ->过滤时间 <= EndTime[" + std::to_string(end) + "].");

    const bool result = Calculate(rule, left);
    if (debug)
        detail::Debug(n + " -> 计算方式 " + ToString(rule.Method) + " =>" + Support::DotNet::FormatBool(result));
    return result;
}

// Absent before a successful Initialize and after a parse failure, so test it before use.
const std::optional<std::vector<EcpmTagRule>>& UserEcpmTagHandler::Rules() {
    return State().rules;
}

// Returns the live list and not a copy, so the next Record for the same pair changes what the
// caller sees and may invalidate its iterators. A pair without records gives an empty list.
const std::vector<AdValueRecord>& UserEcpmTagHandler::Records(TagAdType type, AdValueAcquisitionMode mode) {
    return RecordsOf(HistoryOf(type, mode));
}

}  // namespace Sorvex::Extension::Tag
