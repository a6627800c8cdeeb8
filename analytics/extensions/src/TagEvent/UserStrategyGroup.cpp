/*
 * Moves the user between strategy groups when the conditions of a remote strategy hold. Sent
 * events reach HandleEvent, which records the static conditions and passes dynamic ones to
 * DynamicTagHandler, and then RunCheck applies the first matching strategy. Until StartAsync has
 * loaded the strategies, events wait in a pending set. Applying a strategy sends an event itself,
 * so the checks guard against re-entry and against endless switching through the shared
 * StrategyState.
 */
#include "Sorvex/Extension/Tag/UserStrategyGroup.h"

#include "TagState.h"

#include <exception>
#include <optional>
#include <set>

#include "Engine/Time.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"

namespace Sorvex::Extension::Tag {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

struct StrategyState {
    StrategyState();

    Analysis::IAnalysis* analysis = nullptr;
    std::int64_t firstOpenTime = 0;
    std::optional<std::vector<UserStrategy>> strategies;
    // cared holds the names to remember, and reported those of them seen so far. dynamic holds the
    // names that go to DynamicTagHandler; a name can be in both cared and dynamic.
    std::set<std::string> cared;
    std::set<std::string> reported;
    std::set<std::string> dynamic;
    std::set<std::string> pending;
    // True until StartAsync has filled the sets above, since an event handled earlier would be
    // taken for one nobody cares about. If no strategies arrive, it stays true.
    bool pendingFlag = true;
    double lastCheck = 0;
    bool updateSubscribed = false;
    bool waitingForLabels = false;
    // A check asked for while one runs is run after it, and one trigger makes a bounded number of changes.
    bool checking = false;
    bool checkAgain = false;
    int changesInTrigger = 0;
};

StrategyState& State() {
    return detail::ProcessState<StrategyState>();
}

std::shared_ptr<IJsonArchive<StrategyGroupState>> OpenStateArchive() {
    return Archives::GetJsonArchive<StrategyGroupState>(UserStrategyGroup::StateArchive);
}

// Makes sure the archive holds a group state. It must not call State(), because ProcessState has
// not stored the object yet and would start to build another.
StrategyState::StrategyState() {
    auto archive = OpenStateArchive();
    auto& live = archive->MemoryValue();
    if (!live) live = StrategyGroupState{};
    detail::Info("当前用户策略分组为: " + live->group + ",优先级： " + std::to_string(live->priority) + ".");
}

struct StrategyDoc {
    std::vector<UserStrategy> array;
};
SORVEX_SERIALIZABLE(StrategyDoc, array)

void RunCheck(bool continuesChain);

// Labels are sent before any check, so that the check sees them. A cared event is recorded once
// and triggers a check the first time; repeated, it triggers one just if it produced a label.
void HandleEvent(const std::string& name) {
    StrategyState& state = State();
    bool labelled = false;
    if (state.dynamic.contains(name)) labelled = DynamicTagHandler::SendTag(name);
    if (state.cared.contains(name)) {
        if (!state.reported.contains(name)) {
            state.reported.insert(name);
            detail::Debug(name + " 现在已被记录");
            auto archive = Archives::GetJsonArchive<EventListDoc>(UserStrategyGroup::ReportedArchive);
            archive->MemoryValue() = EventListDoc{{state.reported.begin(), state.reported.end()}};
            auto saving = archive->Save();
            (void)saving;
            RunCheck(name == UserStrategyGroup::EventName);
            return;
        }
        detail::Debug(name + " 此前记录过");
    } else {
        detail::Debug(name + " 不是关心的上报事件");
    }
    // Our own group event continues the trigger that applied it; any other event starts a new one.
    if (labelled) RunCheck(name == UserStrategyGroup::EventName);
}

void OnSendEvent(Analysis::IAnalysis*, const Analysis::EventInfoPtr& info) {
    if (!info) return;
    StrategyState& state = State();
    if (state.pendingFlag) {
        state.pending.insert(info->EventName);
        detail::Debug(info->EventName + " In Pending");
        return;
    }
    HandleEvent(info->EventName);
}

// Runs the first check as soon as the labels are ready, and then one check per interval, since
// time limits and labels can change without an event.
void OnUpdate() {
    StrategyState& state = State();
    if (state.waitingForLabels && DynamicTagHandler::IsReady()) {
        state.waitingForLabels = false;
        RunCheck(false);
    }
    const double now = Engine::Time::unscaledTime();
    if (now - state.lastCheck >= UserStrategyGroup::CheckIntervalSeconds) {
        state.lastCheck = now;
        RunCheck(false);
    }
}

// One pass over the strategies: applies the first that matches. False when nothing applied.
bool CheckOnce() {
    StrategyState& state = State();
    detail::Debug("开始检查UserStrategyGroup.");
    if (!state.strategies || state.strategies->empty()) {
        detail::Debug("分组策略为空.");
        return false;
    }
    // A copy, so the loop compares against the group as it was at the start of the pass.
    const StrategyGroupState current = UserStrategyGroup::CurrentState();
    for (const UserStrategy& strategy : *state.strategies) {
        if (!UserStrategyGroup::Match(strategy, current)) {
            detail::Debug("Strategy [" + strategy.strategy_group + "] not matched.");
            continue;
        }
        detail::Debug("Strategy [" + strategy.strategy_group + "] matched success.");
        // Two strategies of equal priority that accept any current group could replace each other
        // without end if each change triggers a check. The limit stops this, and false also ends
        // the loop in RunCheck.
        if (state.changesInTrigger >= UserStrategyGroup::MaxChangesPerTrigger) {
            detail::Error("Strategy [" + strategy.strategy_group + "] not applied: " +
                          std::to_string(UserStrategyGroup::MaxChangesPerTrigger) +
                          " group changes in one check already.");
            return false;
        }
        ++state.changesInTrigger;
        UserStrategyGroup::Apply(strategy);
        return true;
    }
    return false;
}

// Apply sends the group event, which can come back here while checking is still set. That inner
// call just leaves a note, and the outer loop makes another pass after Apply has returned.
void RunCheck(bool continuesChain) {
    StrategyState& state = State();
    if (state.checking) {
        state.checkAgain = true;
        return;
    }
    // Reset for a new trigger only. Inner calls have already returned above, so they cannot clear
    // the count either.
    if (!continuesChain) state.changesInTrigger = 0;
    state.checking = true;
    try {
        bool again = true;
        while (again) {
            state.checkAgain = false;
            const bool applied = CheckOnce();
            // A pass that applied nothing ends the loop, even if another check was asked for
            // meanwhile.
            again = applied && state.checkAgain;
        }
    } catch (...) {
        // Without this, one exception would leave the flag set, and later checks would return
        // without doing anything.
        state.checking = false;
        throw;
    }
    state.checking = false;
}

std::vector<std::string> ParseNames(const std::shared_ptr<IJsonArchive<EventListDoc>>& archive) {
    const auto& live = archive->MemoryValue();
    return live ? live->events : std::vector<std::string>();
}

// The remote object is used after the first await, so it has to outlive this call. State() is
// fetched again after awaits, because a process reset in between would leave an old reference
// dangling.
Tasks::FireAndForget StartAsync(RemoteConfig::IRemoteConfig* remote, std::int64_t firstOpenTime) {
    StrategyState& state = State();
    state.firstOpenTime = firstOpenTime;
    // Counts the first interval from here instead of from 0, so the timer does not fire on the
    // first update.
    state.lastCheck = Engine::Time::unscaledTime();
    if (!state.updateSubscribed) {
        state.updateSubscribed = true;
        Foundation::Initializer::EngineContext::Instance().SubscribeUpdate(&OnUpdate);
    }

    auto openingReported = Archives::GetJsonArchiveAsync<EventListDoc>(UserStrategyGroup::ReportedArchive);
    auto reportedArchive = co_await openingReported;
    for (const std::string& name : ParseNames(reportedArchive)) State().reported.insert(name);

    const std::string text = remote->GetValue(UserStrategyGroup::RemoteKey, RemoteConfig::RemoteSource::Firebase)
                                 .StringValue();
    detail::Info(std::string(UserStrategyGroup::RemoteKey) + " = " + text + "].");
    if (text.empty()) co_return;

    std::vector<UserStrategy> strategies;
    try {
        strategies = Engine::JsonUtility::FromJson<StrategyDoc>(detail::WrapArray(text)).array;
    } catch (const std::exception& e) {
        // A parse failure ends like an empty list: no strategies are set and the events stay
        // pending.
        detail::Error(e.what());
        strategies.clear();
    }
    if (strategies.empty()) {
        detail::Info("user_grouping_strategy Compile strategy conditions is empty.");
        co_return;
    }
    State().strategies = std::move(strategies);

    auto openingCared = Archives::GetJsonArchiveAsync<EventListDoc>(UserStrategyGroup::CaredArchive);
    auto caredArchive = co_await openingCared;
    StrategyState& now = State();
    std::vector<std::string> names = ParseNames(caredArchive);
    // Starts from the saved names, so events cared for under an earlier configuration stay in the
    // set.
    std::set<std::string> cared(names.begin(), names.end());
    const std::size_t before = names.size();
    std::set<std::string> dynamic;
    for (const UserStrategy& strategy : *now.strategies) {
        cared.insert(strategy.strategy_static_condition.begin(), strategy.strategy_static_condition.end());
        dynamic.insert(strategy.strategy_dynamic_condition.begin(), strategy.strategy_dynamic_condition.end());
    }
    now.cared = cared;
    detail::Info("Strategy cared events count :" + std::to_string(now.cared.size()) + ".");
    now.dynamic = std::move(dynamic);
    // Three saved names and one new one give 4 != 3 and a save; if the strategies add nothing, the
    // write is skipped.
    if (cared.size() != before) {
        caredArchive->MemoryValue() = EventListDoc{{cared.begin(), cared.end()}};
        auto saving = caredArchive->Save();
        (void)co_await saving;
    }
    if (detail::DebugOn()) {
        std::string joined;
        for (const std::string& name : State().cared) {
            if (!joined.empty()) joined += "\n";
            joined += name;
        }
        detail::Info("CaredEvents:\n" + joined);
    }

    StrategyState& after = State();
    // Cleared before the replay, so an event sent by HandleEvent is handled at once instead of
    // landing in the set that was just swapped out.
    after.pendingFlag = false;
    std::set<std::string> pending;
    pending.swap(after.pending);
    // The set replays each name once and in sorted order, not in the order of sending.
    for (const std::string& name : pending) HandleEvent(name);

    if (DynamicTagHandler::IsReady()) {
        RunCheck(false);
    } else {
        State().waitingForLabels = true;
    }
}

}  // namespace

// Call this before Start, so that early events are collected and Apply has an analysis to send to.
void UserStrategyGroup::StartListeningEvents(Analysis::IAnalysis* analysis) {
    StrategyState& state = State();
    state.analysis = analysis;
    if (analysis != nullptr) analysis->AddOnSendEvent(&OnSendEvent);
    detail::Debug("StartListeningEvents");
}

void UserStrategyGroup::Start(RemoteConfig::IRemoteConfig& remoteConfig, std::int64_t firstOpenTime) {
    StartAsync(&remoteConfig, firstOpenTime);
}

void UserStrategyGroup::Check() {
    RunCheck(false);
}

// True if the strategy may replace the given group. The tests run in turn and the first failure
// decides; an empty condition list counts as met.
bool UserStrategyGroup::Match(const UserStrategy& s, const StrategyGroupState& state) {
    const std::string& g = s.strategy_group;
    if (g == state.group) {
        detail::Debug("[" + g + "] 与当前分组相同，跳出！");
        return false;
    }
    // The text "NULL" accepts any current group; other values must equal it.
    if (s.strategy_current_group != "NULL" && s.strategy_current_group != state.group) {
        detail::Debug("[" + g + "] 用户当前分组为:" + state.group + "，!= " + s.strategy_current_group + ", 跳出！");
        return false;
    }
    // Equal priority passes: 5 can replace 5, but 3 cannot.
    if (s.strategy_priority < state.priority) {
        detail::Debug("[" + g + "] 用户当前优先级为:" + std::to_string(state.priority) + "，< " +
                      std::to_string(s.strategy_priority) + ", 跳出！");
        return false;
    }
    // A limit of -1 means no limit. A limit of 48 keeps the strategy open until 172,800,000 ms
    // after the first open, the last millisecond included.
    if (s.strategy_time_limit != -1 &&
        State().firstOpenTime + static_cast<std::int64_t>(s.strategy_time_limit) * kHourMs <
            Core::Utils::TimeUtil::TimeMilliseconds()) {
        detail::Debug("[" + g + "] 超出 " + std::to_string(s.strategy_time_limit) + "小时, 跳出！");
        return false;
    }
    const StrategyState& current = State();
    for (const std::string& name : s.strategy_static_condition) {
        if (!current.reported.contains(name)) {
            detail::Debug("[" + g + "] 不满足静态条件, 跳出！");
            return false;
        }
    }
    if (!s.strategy_dynamic_condition.empty()) {
        bool all = true;
        // Every label is required; after the first missing one HasLabel is not asked again.
        for (const std::string& label : s.strategy_dynamic_condition) all = all && DynamicTagHandler::HasLabel(label);
        detail::Debug("[" + g + "] " + (all ? "" : "不") + "满足动态条件, 跳出！");
        return all;
    }
    detail::Debug("[" + g + "] 匹配成功！");
    return true;
}

// The new group is in place and Clear has run before the event goes out, because the event can
// produce labels and ask for a check that reads both. Without an analysis the group still changes,
// but no event is sent.
void UserStrategyGroup::Apply(const UserStrategy& s) {
    auto archive = OpenStateArchive();
    archive->MemoryValue() = StrategyGroupState{s.strategy_group, s.strategy_priority};
    auto saving = archive->Save();
    (void)saving;
    DynamicTagHandler::Clear();
    detail::Debug("User Strategy Group Changed!To " + s.strategy_group);
    Analysis::IAnalysis* analysis = State().analysis;
    if (analysis == nullptr) {
        detail::Error("Analysis Object is null");
        return;
    }
    Analysis::AnalysisExtension::SendEvent(
        *analysis, EventName,
        {Analysis::EventParameter("group_name", s.strategy_group),
         Analysis::EventParameter("strategy_priority", static_cast<std::int64_t>(s.strategy_priority))});
}

StrategyGroupState UserStrategyGroup::CurrentState() {
    // Called for its effect: creating the state puts a default group into an empty archive.
    State();
    const auto& live = OpenStateArchive()->MemoryValue();
    return live ? *live : StrategyGroupState{};
}

}  // namespace Sorvex::Extension::Tag
