#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventCondition.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventRecordSet.h"
#include "Sorvex/Analysis/UserValue/ValueReporting.h"
#include "Sorvex/Core/Model/JsonStorage.h"

namespace Sorvex::Extension::CoreEvent {

// The core event rules and records in their two JSON storages, and the counting. Main thread.
class CoreEventStore {
public:
    CoreEventStore(std::string recordStoragePath, std::string conditionsStoragePath,
                   std::shared_ptr<Foundation::GameServices::ILogger> logger, std::shared_ptr<IValueReporting> reporting);

    // Replaces the stored rules by the text's array and saves them; an empty text changes nothing, an
    // unreadable one logs the error and keeps the stored rules.
    void ReplaceConditions(std::string_view text);
    // Attaches the rules to their records (new keys get a record) and collects the cared names.
    void Merge();
    // One event the game sent; true when it was cared for (the records were saved then).
    bool Process(std::string_view eventName);
    // Sends the deferred reports whose window is open; true when any record changed (then saved).
    bool EveryMinute();

    CoreEventRecordSet& Records();
    CoreEventConditionsDoc& Conditions();
    Core::Model::JsonStorage<CoreEventRecordSet>& RecordStorage() { return records_; }
    Core::Model::JsonStorage<CoreEventConditionsDoc>& ConditionStorage() { return conditions_; }

private:
    void Meet(CoreEventRecord& record, std::string_view eventName, double hours);
    void Report(CoreEventRecord& record, const CoreEventCondition& rule,
                const std::vector<CoreEventGroupItem>& counts, double hours);
    void SaveRecords();

    Core::Model::JsonStorage<CoreEventRecordSet> records_;
    Core::Model::JsonStorage<CoreEventConditionsDoc> conditions_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::shared_ptr<IValueReporting> reporting_;
    bool prepared_ = false;
};

}  // namespace Sorvex::Extension::CoreEvent
