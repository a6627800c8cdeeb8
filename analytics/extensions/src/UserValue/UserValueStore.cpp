/*
 * Adds revenue up per rule and reports it when a rule's threshold is reached. ReplaceConditions
 * stores the rules and Bind joins them to the saved records, which must happen before AddRevenue
 * has any effect. A total that reaches its threshold is fired, and each shot is either reported at
 * once or kept in the record's backlog until the report window is open and the activating event
 * has been seen. Activate and ReleaseAll empty the backlog later. The methods change records in
 * memory only, and the caller has to call SaveRecords.
 */
#include "Sorvex/Analysis/UserValue/UserValueStore.h"

#include "ExtensionSupport.h"

#include <cmath>
#include <exception>
#include <unordered_map>

#include "Sorvex/Analysis/UserValue/ExtensionRandom.h"
#include "Support/CompositeFormat.h"
#include "Support/DotNet.h"

namespace Sorvex::Extension::UserValueEvent {

using Foundation::GameServices::LogLevel;
using Support::DotNet::Format;

namespace {

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

// Both ends are inclusive, and a negative time_limit means no end. With begin 0 and limit 24, hour
// 24.0 is inside and 24.5 is outside; with limit -1 both are inside.
bool InReportWindow(const UserValueCondition& rule, double hours) {
    return hours >= rule.time_limit_begin && (rule.time_limit < 0 || hours <= rule.time_limit);
}

}  // namespace

std::string UserValueCondition::ToString() const {
    return Format("value_threshold: {0}, ", value_threshold) + Format("multi_shots_rate: {0}, ", multi_shots_rate) +
           "event_name: " + event_name + ", " + Format("time_limit: {0}, ", time_limit) +
           Format("single_event:{0}, ", single_event) + "activate_event_name: " + activate_event_name;
}

std::string UserValueRecord::ToString() const {
    // Doubled braces are escapes in the format string, so the output has single braces around it.
    return Format("{{EventName:{0}, TotalRevenue:{1}}}", EventName, TotalRevenue);
}

UserValueStore::UserValueStore(std::string recordStoragePath, std::string conditionsStoragePath,
                               std::shared_ptr<Foundation::GameServices::ILogger> logger,
                               std::shared_ptr<IValueReporting> reporting)
    : records_(std::move(recordStoragePath), &detail::NewRecordSet<UserValueRecordSet>),
      conditions_(std::move(conditionsStoragePath)),
      logger_(std::move(logger)),
      reporting_(std::move(reporting)) {}

void UserValueStore::Log(LogLevel level, std::string_view text) const {
    detail::LogLine(logger_.get(), level, text);
}

// The saved start time is text, so it is converted once, on first access. Code that read the set
// around this method could see the time of this launch and measure hours from the wrong start.
UserValueRecordSet& UserValueStore::Records() {
    UserValueRecordSet& set = records_.Data();
    if (!prepared_) {
        prepared_ = true;
        detail::ReadStartTime(set, logger_.get());
    }
    return set;
}

UserValueConditionsDoc& UserValueStore::Conditions() {
    return conditions_.Data();
}

double UserValueStore::Hours() {
    return RecordTime::HoursSince(Records().StartDateTime);
}

// Never throws for bad input: empty text gives an empty list, and one element that is not an
// object discards the whole list with an error line.
std::vector<UserValueCondition> UserValueStore::ParseConditions(std::string_view text,
                                                                Foundation::GameServices::ILogger* logger) {
    if (text.empty()) return {};
    try {
        return detail::ParseObjectArray<UserValueCondition>(text, [](const nlohmann::json& element, UserValueCondition& rule) {
            // A missing key is turned into "no filter", which accepts every platform. A list that
            // is present but empty accepts none, so the two must stay distinct.
            if (!element.contains("target_platforms")) rule.target_platforms.reset();
        });
    } catch (const std::exception& error) {
        detail::LogLine(logger, LogLevel::Error, error.what());
        return {};
    }
}

// The list is replaced even when the text gave no rules. Existing records keep their old
// conditions until Bind is called.
void UserValueStore::ReplaceConditions(std::string_view text) {
    Conditions().DataList = ParseConditions(text, logger_.get());
    conditions_.SaveAsync();
}

// Gives each rule its record and keeps the progress of records that already exist. Records whose
// rule is gone are not removed. If two rules share a key, they share one record and the later rule
// wins.
void UserValueStore::Bind() {
    UserValueRecordSet& set = Records();
    set.activationNames.clear();
    std::unordered_map<std::string, std::size_t> byKey;
    // Maps to positions rather than pointers, because push_back below can move the records. For
    // duplicate stored keys emplace keeps the first.
    for (std::size_t i = 0; i < set.RevenueInfos.size(); ++i) byKey.emplace(set.RevenueInfos[i].Key(), i);
    for (const UserValueCondition& rule : Conditions().DataList) {
        if (!IsBlank(rule.activate_event_name)) set.activationNames.insert(rule.activate_event_name);
        const std::string& key = rule.Key();
        if (const auto found = byKey.find(key); found != byKey.end()) {
            set.RevenueInfos[found->second].condition = rule;
            continue;
        }
        UserValueRecord record;
        record.eventKey = key;
        record.EventName = rule.event_name;
        record.condition = rule;
        set.RevenueInfos.push_back(std::move(record));
        byKey.emplace(key, set.RevenueInfos.size() - 1);
    }
    for (UserValueRecord& record : set.RevenueInfos) {
        if (record.eventKey.empty()) record.eventKey = record.EventName;
    }
}

void UserValueStore::AddRevenue(double amount, std::int32_t platform) {
    // Hours are taken once, so all records are judged at the same moment.
    const double hours = Hours();
    UserValueRecordSet& set = Records();
    for (std::size_t i = 0; i < set.RevenueInfos.size(); ++i) Accumulate(set.RevenueInfos[i], amount, hours, platform);
}

// Passes one amount through the rule's filters in turn: already fired, platform, counting hours,
// threshold. Only an amount that passes them all is added. The hours here decide whether revenue
// counts; the separate report window in Fire decides when it may be sent.
void UserValueStore::Accumulate(UserValueRecord& record, double amount, double hours, std::int32_t platform) {
    if (!record.condition) {
        Log(LogLevel::Debug, "[" + record.EventName + "] UserValueCondition is null");
        Log(LogLevel::Debug, "UacTest: UserValueCondition为空，Return");
        return;
    }
    const UserValueCondition& rule = *record.condition;
    Log(LogLevel::Debug, "UacTest: UserValueCondition不为空，正常运行");
    if (rule.single_event && record.IsAced) {
        Log(LogLevel::Debug, "[" + record.EventName + "] Is SingleEvent And IsAced");
        Log(LogLevel::Debug, "UacTest:UserValueCondition触发或为单一事件，Return");
        return;
    }
    Log(LogLevel::Debug, "UacTest: UserValueCondition未触发或非单一事件，正常运行");
    if (platform != -1 && rule.target_platforms) {
        bool found = false;
        for (const std::int32_t target : *rule.target_platforms) found = found || target == platform;
        if (!found) {
            Log(LogLevel::Debug, "[" + record.EventName + "]Is Not In Target Platforms");
            Log(LogLevel::Debug, "UacTest:UserValueCondition不属于目标平台，返回");
            return;
        }
    }
    Log(LogLevel::Debug, "UacTest:UserValueCondition属于目标平台，正常运行");
    // Both ends are inclusive and a negative value_end means no upper end.
    if (hours < rule.value_begin || (rule.value_end >= 0 && hours > rule.value_end)) {
        detail::LogLazy(logger_.get(), LogLevel::Debug, [&] {
            return Format("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", record.EventName, rule.value_begin,
                          rule.value_end, hours);
        });
        Log(LogLevel::Debug, "UacTest:不在累积的时间范围之内，正常运行");
        return;
    }
    Log(LogLevel::Debug, "UacTest:在累积的时间范围之内，正常运行");
    if (rule.value_threshold < 0) {
        detail::LogLazy(logger_.get(), LogLevel::Debug,
                        [&] { return Format("[{0}] ValueThreshold < 0 [{1}]", record.EventName, rule.value_threshold); });
        Log(LogLevel::Debug, "UacTest:在累积的时间范围之内，正常运行");
        return;
    }
    Log(LogLevel::Debug, "UacTest:在累积的时间范围之内，正常运行");
    // With threshold 0.5, rate 1 and 0.4 already counted, an amount of 0.25 brings the total to
    // 0.65 and fires. The full 0.65 is reported and counting restarts at 0; the excess of 0.15 is
    // not carried over.
    record.TotalRevenue += static_cast<double>(rule.value_rate) * amount;
    if (record.TotalRevenue < rule.value_threshold) return;

    Log(LogLevel::Info, "[" + record.EventName + "] Ac");
    // Reset before reporting, so whatever a report sets off sees the record fired; the rule is copied,
    // so nothing a report leads to can change it under the shots.
    const UserValueCondition fired = rule;
    const double total = record.TotalRevenue;
    record.TotalRevenue = 0;
    record.IsAced = true;
    const float rate = fired.multi_shots_rate;
    const float whole = std::floor(rate);
    // The whole part of the rate gives certain shots and the fraction the chance of one more: 2.3
    // sends two and, in about 30% of cases, a third. Each shot carries the full total. A whole
    // rate never adds one, since 0 is not greater than any draw.
    for (int shot = 0; shot < static_cast<int>(whole); ++shot) Fire(record, fired, total, hours);
    if (rate - whole > ExtensionRandom::Value()) Fire(record, fired, total, hours);
    Log(LogLevel::Debug, "UacTest:价值发送成功");
}

// Sends the value or stores it. The window is tested first, so a value outside it waits even if
// the record is activated. Release applies the same two conditions, and a change to one has to be
// made in both.
void UserValueStore::Fire(UserValueRecord& record, const UserValueCondition& rule, double value, double hours) {
    if (!InReportWindow(rule, hours)) {
        detail::LogLazy(logger_.get(), LogLevel::Debug, [&] {
            return Format("[{0}] Not In ReportRange [{1}, {2}] <- [{3}]", record.EventName, rule.time_limit_begin,
                          rule.time_limit, hours);
        });
        // The backlog is bounded; once it is full, further values are dropped.
        if (record.RevenueStorage.size() < UserValueRecord::RevenueStorageLimit) record.RevenueStorage.push_back(value);
        return;
    }
    if (record.IsActivated || rule.activate_event_name.empty()) {
        Report(rule, value);
        return;
    }
    Log(LogLevel::Debug, "[" + record.EventName + "] Not Activated ");
    if (record.RevenueStorage.size() < UserValueRecord::RevenueStorageLimit) record.RevenueStorage.push_back(value);
}

void UserValueStore::Report(const UserValueCondition& rule, double value) {
    if (!reporting_) return;
    reporting_->SendEvent(rule.event_name, {{"currency", std::string("USD")}, {"value", value}});
    reporting_->TrackRevenue(rule.event_name, rule.adjust_key, value, "USD");
}

bool UserValueStore::Release(UserValueRecord& record, double hours) {
    if (record.RevenueStorage.empty()) return false;
    if (!record.condition) {
        Log(LogLevel::Debug, "[" + record.EventName + "] UserValueCondition is null");
        return false;
    }
    if (!InReportWindow(*record.condition, hours)) return false;
    if (!record.IsActivated && !record.condition->activate_event_name.empty()) return false;
    // Taken out first: a report that comes back here finds nothing to send twice.
    std::vector<double> backlog;
    backlog.swap(record.RevenueStorage);
    // Copied because a report can lead back into this store and replace the record's condition
    // while the loop still needs it.
    const UserValueCondition rule = *record.condition;
    for (const double value : backlog) Report(rule, value);
    return true;
}

bool UserValueStore::ReleaseAll() {
    const double hours = Hours();
    UserValueRecordSet& set = Records();
    bool any = false;
    // Release is called on the left of ||, so it runs for every record; with the operands swapped,
    // the first success would stop the rest from being released.
    for (std::size_t i = 0; i < set.RevenueInfos.size(); ++i) any = Release(set.RevenueInfos[i], hours) || any;
    return any;
}

bool UserValueStore::Activate(std::string_view eventName) {
    UserValueRecordSet& set = Records();
    // Quick exit for events that no rule waits for. The names are gathered by Bind, so before it
    // has run a new rule's event is not recognised.
    if (set.activationNames.find(std::string(eventName)) == set.activationNames.end()) return false;
    const double hours = Hours();
    bool any = false;
    for (std::size_t i = 0; i < set.RevenueInfos.size(); ++i) {
        UserValueRecord& record = set.RevenueInfos[i];
        if (record.IsActivated) continue;
        if (!record.condition) {
            Log(LogLevel::Debug, "[" + record.EventName + "] UserValueCondition is null");
            continue;
        }
        const std::string& name = record.condition->activate_event_name;
        // A record with a blank name needs no event of its own and is activated by whichever
        // listed event gets here first.
        if (IsBlank(name)) {
            Log(LogLevel::Info, "ActivateEventName is null, [" + record.EventName + "] IsActivated ");
        } else if (name == eventName) {
            Log(LogLevel::Info, "[" + record.EventName + "] IsActivated By [" + std::string(eventName) + "]");
        } else {
            continue;
        }
        // Set before Release, which holds values back while the record is not activated. If the
        // report window is still closed, the backlog stays and ReleaseAll sends it later.
        record.IsActivated = true;
        any = true;
        Release(record, hours);
    }
    return any;
}

void UserValueStore::SaveRecords() {
    UserValueRecordSet& set = Records();
    // The text form is what the next launch reads the start time from, so it is refreshed before
    // each save. Fractions of a second are lost.
    set.StartDateTimeString = RecordTime::Format(set.StartDateTime);
    records_.SaveAsync();
}

}  // namespace Sorvex::Extension::UserValueEvent
