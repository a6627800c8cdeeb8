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

std::size_t TypeIndex(TagAdType type) {
    for (std::size_t i = 0; i < kTypes; ++i) {
        if (TagAdTypeOrder[i] == type) return i;
    }
    return kTypes - 1;
}

// Aggregates over one whole record list, made again only after the list changed.
struct Aggregates {
    std::uint64_t version = ~std::uint64_t{0};
    std::int64_t max = 0;
    std::int64_t min = 0;
    double sum = 0;
    std::size_t count = 0;
    bool sorted = true;  // by time, oldest first
};

struct History {
    std::string name;
    std::shared_ptr<RecordArchive> archive;
    std::uint64_t version = 0;
    Aggregates aggregates;
};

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

const std::vector<AdValueRecord> kNoRecords;

IPreferenceArchive& Extremes(EcpmState& state) {
    if (!state.extremes) state.extremes = Archives::GetArchive<IPreferenceArchive>(UserEcpmTagHandler::ExtremesArchive);
    return *state.extremes;
}

std::string ExtremeKey(const char* prefix, TagAdType type, AdValueAcquisitionMode mode) {
    return std::string(prefix) + "_" + ToString(type) + "_" + ToString(mode);
}

std::optional<std::int64_t> StoredLong(const IPreferenceArchive& prefs, const std::string& key) {
    constexpr auto low = std::numeric_limits<std::int64_t>::min();
    constexpr auto high = std::numeric_limits<std::int64_t>::max();
    const std::int64_t value = prefs.GetLong(key, low);
    if (value == low && prefs.GetLong(key, high) == high) return std::nullopt;
    return value;
}

History& HistoryOf(TagAdType type, AdValueAcquisitionMode mode) {
    EcpmState& state = State();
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

const Aggregates& AggregatesOf(History& history) {
    Aggregates& aggregates = history.aggregates;
    if (aggregates.version == history.version) return aggregates;
    aggregates = Aggregates{};
    aggregates.version = history.version;
    const std::vector<AdValueRecord>& records = RecordsOf(history);
    aggregates.count = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int64_t value = records[i].Value;
        if (i == 0 || value > aggregates.max) aggregates.max = value;
        if (i == 0 || value < aggregates.min) aggregates.min = value;
        aggregates.sum += static_cast<double>(value);
        if (i > 0 && records[i].Time < records[i - 1].Time) aggregates.sorted = false;
    }
    return aggregates;
}

// What is left of a selection, as the calculation needs it.
struct Summary {
    std::size_t count = 0;
    std::int64_t max = 0;
    std::int64_t min = 0;
    double sum = 0;

    void Add(std::int64_t value) {
        if (count == 0 || value > max) max = value;
        if (count == 0 || value < min) min = value;
        sum += static_cast<double>(value);
        ++count;
    }
    void Add(const Aggregates& other) {
        if (other.count == 0) return;
        if (count == 0 || other.max > max) max = other.max;
        if (count == 0 || other.min < min) min = other.min;
        sum += other.sum;
        count += other.count;
    }
};

bool Calculate(const EcpmTagRule& rule, const Summary& left) {
    const float threshold = rule.Threshold;
    const bool debug = detail::DebugOn();
    const double average = left.count == 0 ? 0.0 : left.sum / static_cast<double>(left.count);
    const std::string h = debug ? Support::DotNet::FormatFloat(threshold) : std::string();
    switch (rule.Method) {
        case CalculationMethod::MaxOverTop:
            if (debug && left.count > 0) detail::Debug("当前记录最大值 ：" + std::to_string(left.max) + ",比较值 : " + h);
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

// The rule's records merged oldest first; on equal times the earlier type of the order comes first and
// a list keeps its own order (what a stable sort of the gathered lists gives).
void MergeByTime(std::array<History*, kTypes>& lists, std::size_t used, std::vector<AdValueRecord>& out) {
    out.clear();
    std::array<std::size_t, kTypes> at{};
    bool allSorted = true;
    std::size_t total = 0;
    for (std::size_t i = 0; i < used; ++i) {
        allSorted = allSorted && AggregatesOf(*lists[i]).sorted;
        total += RecordsOf(*lists[i]).size();
    }
    out.reserve(total);
    if (!allSorted) {
        for (std::size_t i = 0; i < used; ++i) {
            const auto& records = RecordsOf(*lists[i]);
            out.insert(out.end(), records.begin(), records.end());
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const AdValueRecord& a, const AdValueRecord& b) { return a.Time < b.Time; });
        return;
    }
    while (out.size() < total) {
        std::size_t best = kTypes;
        for (std::size_t i = 0; i < used; ++i) {
            const auto& records = RecordsOf(*lists[i]);
            if (at[i] == records.size()) continue;
            if (best == kTypes || records[at[i]].Time < RecordsOf(*lists[best])[at[best]].Time) best = i;
        }
        out.push_back(RecordsOf(*lists[best])[at[best]++]);
    }
}

void OnUpdate() {
    EcpmState& state = State();
    const double now = Engine::Time::unscaledTime();
    if (now - state.lastSave < UserEcpmTagHandler::SaveIntervalSeconds) return;
    state.lastSave = now;
    if (state.changed.empty()) return;
    std::set<std::string> names;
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
        UserEcpmTagHandler::Record(type, mode, info.AdValue.Value);
        const auto& rules = State().rules;
        if (!rules) return;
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
    state.setUp = true;
    Foundation::Initializer::EngineContext::Instance().SubscribeUpdate(&OnUpdate);
    Archives::RegisterObjectArchiveCreator<AdValueRecordList>(".bytes",
                                                              std::make_shared<AdValueRecordListSerializer>());
    auto reported = Archives::GetJsonArchive<EventListDoc>(UserEcpmTagHandler::ReportedArchive);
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

struct RuleDoc {
    std::vector<EcpmTagRuleItem> array;
};
SORVEX_SERIALIZABLE(RuleDoc, array)

}  // namespace

std::string UserEcpmTagHandler::ArchiveName(TagAdType type, AdValueAcquisitionMode mode) {
    return "S_" + ToString(type) + "_" + ToString(mode);
}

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
            if (auto rule = EcpmTagRule::Compile(item)) rules.push_back(std::move(*rule));
        }
        state.rules = std::move(rules);
    } catch (const std::exception& e) {
        state.rules.reset();
        detail::Error(e.what());
        return;
    }
    std::vector<const EcpmTagRule*> all;
    for (const EcpmTagRule& rule : *state.rules) all.push_back(&rule);
    Evaluate(all);
}

void UserEcpmTagHandler::OnWinnerAdLoaded(const MorrowMediation::Api::AdInfo& info) {
    OnMediationAd(info, AdValueAcquisitionMode::Fill);
}

void UserEcpmTagHandler::OnAdRevenuePaid(const MorrowMediation::Api::AdInfo& info) {
    OnMediationAd(info, AdValueAcquisitionMode::Impression);
}

void UserEcpmTagHandler::Record(TagAdType type, AdValueAcquisitionMode mode, std::int64_t value) {
    EcpmState& state = State();
    if (detail::DebugOn())
        detail::Debug("receive---" + ToString(type) + "--" + ToString(mode) + "---valued=>" + std::to_string(value));
    IPreferenceArchive& prefs = Extremes(state);
    const std::string maxKey = ExtremeKey("cam_max", type, mode);
    if (prefs.GetLong(maxKey, 0) < value) prefs.SetLong(maxKey, value);
    const std::string minKey = ExtremeKey("cam_min", type, mode);
    const std::optional<std::int64_t> lowest = StoredLong(prefs, minKey);
    if (!lowest || value < *lowest) prefs.SetLong(minKey, value);

    History& history = HistoryOf(type, mode);
    auto& live = history.archive->MemoryValue();
    if (!live) live = AdValueRecordList{};
    std::vector<AdValueRecord>& records = live->Records;
    if (records.size() >= MaxRecords) records.erase(records.begin() + static_cast<std::ptrdiff_t>(RemovedWhenFull));
    records.push_back({static_cast<std::int32_t>(type), value, Core::Utils::TimeUtil::TimeMilliseconds()});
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
        if (state.reported.contains(name)) {
            if (detail::DebugOn()) detail::Debug(name + " 已上报过，不再上报");
        } else if (Matches(*rule)) {
            if (detail::DebugOn()) detail::Debug(name + " 匹配成功");
            if (analysis == nullptr) {
                detail::Error("Analysis Object is null");
                continue;
            }
            Analysis::AnalysisExtension::SendEvent(*analysis, name, {});
            state.reported.insert(name);
            sent = true;
        } else if (detail::DebugOn()) {
            detail::Debug(name + " 不匹配");
        }
    }
    if (sent) {
        auto archive = Archives::GetJsonArchive<EventListDoc>(ReportedArchive);
        archive->MemoryValue() = EventListDoc{{state.reported.begin(), state.reported.end()}};
        auto saving = archive->Save();
        (void)saving;
    }
    detail::Debug("========================匹配完成========================");
}

bool UserEcpmTagHandler::Matches(const EcpmTagRule& rule) {
    EcpmState& state = State();
    if (const std::optional<bool> quick = QuickDecision(rule)) return *quick;

    const bool debug = detail::DebugOn();
    const std::string& n = rule.EventName;
    std::array<History*, kTypes> lists{};
    std::size_t used = 0;
    for (const TagAdType& type : TagAdTypeOrder) {
        if (!HasType(rule.AdType, type)) continue;
        History& history = HistoryOf(type, rule.Mode);
        lists[used++] = &history;
        if (debug)
            detail::Debug(n + " -> " + ToString(type) + " matches " + TagAdTypeText(rule.AdType) + ",add it's record [" +
                          std::to_string(RecordsOf(history).size()) + "].");
    }
    if (debug) detail::Debug(n + " -> Sort by timestamp.");

    const std::int32_t times = rule.TimesLimit;
    const bool window = rule.TimeLimit >= 0;
    const std::int64_t end = state.firstOpenTime + static_cast<std::int64_t>(rule.TimeLimit) * kHourMs;
    Summary left;
    if (times == 0) {
        // Order does not matter without a count limit: no merge, and the whole-list aggregates when
        // there is no time window either.
        for (std::size_t i = 0; i < used; ++i) {
            if (!window) {
                left.Add(AggregatesOf(*lists[i]));
                continue;
            }
            for (const AdValueRecord& record : RecordsOf(*lists[i])) {
                if (record.Time <= end) left.Add(record.Value);
            }
        }
    } else {
        std::vector<AdValueRecord>& selection = state.selection;
        MergeByTime(lists, used, selection);
        std::size_t from = 0;
        std::size_t to = selection.size();
        const std::size_t count = times < 0 ? static_cast<std::size_t>(-static_cast<std::int64_t>(times))
                                            : static_cast<std::size_t>(times);
        if (times < 0 && selection.size() > count) {
            from = selection.size() - count;
            if (debug) detail::Debug(n + " -> 提取近 " + std::to_string(times) + " 个.");
        } else {
            if (times > 0) to = std::min(to, count);
            if (debug) detail::Debug(n + " -> 提取前 " + std::to_string(times) + " 个.");
        }
        for (std::size_t i = from; i < to; ++i) {
            if (!window || selection[i].Time <= end) left.Add(selection[i].Value);
        }
    }
    if (window && debug) detail::Debug(n + " ->过滤时间 <= EndTime[" + std::to_string(end) + "].");

    const bool result = Calculate(rule, left);
    if (debug)
        detail::Debug(n + " -> 计算方式 " + ToString(rule.Method) + " =>" + Support::DotNet::FormatBool(result));
    return result;
}

const std::optional<std::vector<EcpmTagRule>>& UserEcpmTagHandler::Rules() {
    return State().rules;
}

const std::vector<AdValueRecord>& UserEcpmTagHandler::Records(TagAdType type, AdValueAcquisitionMode mode) {
    return RecordsOf(HistoryOf(type, mode));
}

}  // namespace Sorvex::Extension::Tag
