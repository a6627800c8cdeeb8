/*
 * Counts named events per rule and reports a rule's own event once all members of its group have
 * reached their thresholds. Merge ties the rules to the stored records and builds caredNames, so
 * it has to run before Process, which turns away events not named there and hands the others to
 * Meet for every record. A met rule goes to Report, which sends it or, outside the report window,
 * stores the counts for EveryMinute to send later. All hours are measured from the start time of
 * the record set.
 */
#include "Sorvex/Analysis/CoreEvent/CoreEventStore.h"

#include "../UserValue/ExtensionSupport.h"

#include <cmath>
#include <exception>
#include <unordered_map>

#include "Sorvex/Analysis/CoreEvent/CoreEventRecord.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventSetting.h"
#include "Sorvex/Analysis/UserValue/ExtensionRandom.h"
#include "Support/CompositeFormat.h"
#include "Support/DotNet.h"

namespace Sorvex::Extension::CoreEvent {

using Foundation::GameServices::LogLevel;
using Support::DotNet::Format;

namespace {

// Both ends are included, and a negative time_limit leaves the window open at the end: with 24 and
// 72, hours 24.0 and 72.0 are inside; with 24 and -1, everything from 24 on is.
bool InReportWindow(const CoreEventCondition& rule, double hours) {
    return hours >= rule.time_limit_begin && (rule.time_limit < 0 || hours <= rule.time_limit);
}

// The items serve as plain name and number pairs: callers pass the counts reached in
// send_threshold, not the rule's thresholds.
std::vector<Analysis::EventParameter> Parameters(const std::vector<CoreEventGroupItem>& items) {
    std::vector<Analysis::EventParameter> parameters;
    parameters.reserve(items.size());
    for (const CoreEventGroupItem& item : items) parameters.emplace_back(item.event_name, static_cast<std::int64_t>(item.send_threshold));
    return parameters;
}

}  // namespace

std::string Setting::CoreEventSetting::ToString() const {
    return PackageModuleSettings::ToString() + "\n RemoteConfigKey: " + RemoteConfigKey +
           "\n CoreEventRecordStoragePath: " + CoreEventRecordStoragePath +
           "\n CoreEventConditionsStoragePath: " + CoreEventConditionsStoragePath;
}

std::string CoreEventGroupItem::ToString() const {
    return "{event_name:" + event_name + ", send_threshold:" + std::to_string(send_threshold) + "}";
}

std::string CoreEventCondition::ToString() const {
    std::string text = "{event_key:" + event_key + ", event_name:" + event_name + ", " +
                       Format("multi_shots_rate:{0}, ", multi_shots_rate) + Format("time_limit:{0}, ", time_limit) +
                       Format("single_event:{0}, ", single_event) + "event_group:{";
    for (std::size_t i = 0; i < event_group.size(); ++i) {
        if (i != 0) text += ", ";
        text += event_group[i].ToString();
    }
    return text + "} }";
}

std::string CoreEventRecord::ToString() const {
    return "{EventKey:" + eventKey + ", EventName:" + EventName +
           ", CoreEventCondition:" + (condition ? condition->ToString() : std::string()) + "}";
}

CoreEventStore::CoreEventStore(std::string recordStoragePath, std::string conditionsStoragePath,
                               std::shared_ptr<Foundation::GameServices::ILogger> logger,
                               std::shared_ptr<IValueReporting> reporting)
    : records_(std::move(recordStoragePath), &detail::NewRecordSet<CoreEventRecordSet>),
      conditions_(std::move(conditionsStoragePath)),
      logger_(std::move(logger)),
      reporting_(std::move(reporting)) {}

// Every access to the records goes through here, because the start time is read and each CoreDict
// rebuilt once, on first use, before anything is counted or any hours are measured.
CoreEventRecordSet& CoreEventStore::Records() {
    CoreEventRecordSet& set = records_.Data();
    if (!prepared_) {
        prepared_ = true;
        detail::ReadStartTime(set, logger_.get());
        for (CoreEventRecord& record : set.CoreEventInfos) record.CoreDict.Rebuild();
    }
    return set;
}

CoreEventConditionsDoc& CoreEventStore::Conditions() {
    return conditions_.Data();
}

void CoreEventStore::ReplaceConditions(std::string_view text) {
    // An empty or unreadable text leaves the stored conditions as they are; the parse goes into a
    // local list, so a failure halfway cannot damage them.
    if (text.empty()) return;
    std::vector<CoreEventCondition> rules;
    try {
        rules = detail::ParseObjectArray<CoreEventCondition>(text);
    } catch (const std::exception& error) {
        detail::LogLine(logger_.get(), LogLevel::Error, error.what());
        return;
    }
    Conditions().DataList = std::move(rules);
    conditions_.SaveAsync();
}

void CoreEventStore::Merge() {
    CoreEventRecordSet& set = Records();
    set.caredNames.clear();
    // The records as they stood before this merge: a record made below is not found by a later rule.
    std::unordered_map<std::string, std::size_t> byKey;
    for (std::size_t i = 0; i < set.CoreEventInfos.size(); ++i) {
        CoreEventRecord& record = set.CoreEventInfos[i];
        if (record.eventKey.empty()) record.eventKey = record.EventName;
        // emplace keeps the first entry, so of several records with one key only the earliest
        // receives the rule.
        byKey.emplace(record.eventKey, i);
    }
    for (const CoreEventCondition& rule : Conditions().DataList) {
        const std::string& key = rule.Key();
        if (const auto found = byKey.find(key); found != byKey.end()) {
            // Only the condition is replaced; the counts and the IsAced mark gathered so far stay
            // with the record.
            set.CoreEventInfos[found->second].condition = rule;
        } else {
            CoreEventRecord record;
            record.eventKey = key;
            record.EventName = rule.event_name;
            record.condition = rule;
            set.CoreEventInfos.push_back(std::move(record));
        }
        for (const CoreEventGroupItem& member : rule.event_group) set.caredNames.insert(member.event_name);
    }
}

bool CoreEventStore::Process(std::string_view eventName) {
    CoreEventRecordSet& set = Records();
    if (set.caredNames.find(std::string(eventName)) == set.caredNames.end()) return false;
    const double hours = RecordTime::HoursSince(set.StartDateTime);
    for (std::size_t i = 0; i < set.CoreEventInfos.size(); ++i) Meet(set.CoreEventInfos[i], eventName, hours);
    SaveRecords();
    return true;
}

// Counts the event for one record after checks in this order: membership in the group,
// single_event, the counting window, the time limit. An event stopped by one of them leaves the
// counts untouched.
void CoreEventStore::Meet(CoreEventRecord& record, std::string_view eventName, double hours) {
    if (!record.condition) {
        detail::LogLine(logger_.get(), LogLevel::Debug, "[" + record.EventName + "] CoreEventCondition is null");
        return;
    }
    const CoreEventCondition& rule = *record.condition;
    bool member = false;
    for (const CoreEventGroupItem& item : rule.event_group) member = member || item.event_name == eventName;
    if (!member) return;
    if (rule.single_event && record.IsAced) {
        detail::LogLine(logger_.get(), LogLevel::Debug, "[" + record.EventName + "] Is SingleEvent And IsAced");
        return;
    }
    if (hours < rule.event_begin || (rule.event_end >= 0 && hours > rule.event_end)) {
        detail::LogLazy(logger_.get(), LogLevel::Debug, [&] {
            return Format("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", record.EventName, rule.event_begin, rule.event_end,
                          hours);
        });
        return;
    }
    // Here the limit itself is already too late, while InReportWindow still includes it. A rule
    // fired from here can therefore miss the report window only by being too early.
    if (rule.time_limit >= 0 && hours >= rule.time_limit) {
        detail::LogLazy(logger_.get(), LogLevel::Debug,
                        [&] { return Format("[{0}] TimeLimit [{1}]", record.EventName, hours); });
        return;
    }
    record.CoreDict[std::string(eventName)] += 1;
    // All members must have reached their thresholds. With A at 2 and B at 1, the events A, A, A,
    // B fire at B and report A = 3 and B = 1.
    for (const CoreEventGroupItem& item : rule.event_group) {
        if (record.CoreDict.Get(item.event_name) < item.send_threshold) return;
    }

    detail::LogLine(logger_.get(), LogLevel::Info, "[" + record.EventName + "] Ac");
    // The counts go out as they stood; the record is cleared and marked first, so an event that a
    // report sets off (a rule naming its own event or another's) counts from zero.
    std::vector<CoreEventGroupItem> counts;
    counts.reserve(rule.event_group.size());
    for (const CoreEventGroupItem& item : rule.event_group) counts.push_back({item.event_name, record.CoreDict.Get(item.event_name)});
    // A copy, because rule refers into the record, and the reports below can lead back into the
    // store.
    const CoreEventCondition fired = rule;
    record.CoreDict.Clear();
    record.IsAced = true;
    // The whole part of the rate is a fixed number of reports and the fraction the chance of one
    // more: 2.25 sends two, and a third when the random value is below 0.25.
    const float rate = fired.multi_shots_rate;
    const float whole = std::floor(rate);
    for (int shot = 0; shot < static_cast<int>(whole); ++shot) Report(record, fired, counts, hours);
    if (std::fmod(rate, 1.0f) > ExtensionRandom::Value()) Report(record, fired, counts, hours);
}

void CoreEventStore::Report(CoreEventRecord& record, const CoreEventCondition& rule,
                            const std::vector<CoreEventGroupItem>& counts, double hours) {
    if (InReportWindow(rule, hours)) {
        const std::string name = record.EventName;
        if (reporting_) {
            reporting_->SendEvent(name, Parameters(counts));
            reporting_->TrackEvent(rule.adjust_key, name);
        }
        return;
    }
    detail::LogLazy(logger_.get(), LogLevel::Debug, [&] {
        return Format("[{0}] Not In ReportRange [{1}, {2}] <- [{3}]", record.EventName, rule.time_limit_begin,
                      rule.time_limit, hours);
    });
    // When the snapshot storage is full, a further one is dropped. For a window starting at 24, a
    // rule met at hour 10 waits here until the first EveryMinute at or after hour 24.
    if (record.CoreEventGroupStorage.size() >= CoreEventRecord::SnapshotLimit) return;
    record.CoreEventGroupStorage.push_back(CoreEventGroupSnapshot{counts});
}

// Sends the snapshots of each record whose window is open, one event per snapshot, and returns
// whether any record released some. Snapshots whose window has passed stay stored.
bool CoreEventStore::EveryMinute() {
    CoreEventRecordSet& set = Records();
    const double hours = RecordTime::HoursSince(set.StartDateTime);
    bool changed = false;
    for (std::size_t i = 0; i < set.CoreEventInfos.size(); ++i) {
        CoreEventRecord& record = set.CoreEventInfos[i];
        if (record.CoreEventGroupStorage.empty()) continue;
        if (!record.condition) {
            detail::LogLine(logger_.get(), LogLevel::Debug, "[" + record.EventName + "] UserValueCondition is null");
            continue;
        }
        if (!InReportWindow(*record.condition, hours)) continue;
        // Taken out before sending: a report that leads back here finds nothing to send twice.
        std::vector<CoreEventGroupSnapshot> snapshots;
        snapshots.swap(record.CoreEventGroupStorage);
        record.IsAced = true;
        changed = true;
        const std::string name = record.EventName;
        for (const CoreEventGroupSnapshot& snapshot : snapshots) {
            if (reporting_) reporting_->SendEvent(name, Parameters(snapshot.DataList));
        }
    }
    if (changed) SaveRecords();
    return changed;
}

void CoreEventStore::SaveRecords() {
    CoreEventRecordSet& set = Records();
    // The start time is also kept as text, which is brought up to date before the save.
    set.StartDateTimeString = RecordTime::Format(set.StartDateTime);
    records_.SaveAsync();
}

}  // namespace Sorvex::Extension::CoreEvent
