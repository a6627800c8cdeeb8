#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/UserValue/UserValueCondition.h"
#include "Sorvex/Analysis/UserValue/UserValueRecordSet.h"
#include "Sorvex/Analysis/UserValue/ValueReporting.h"
#include "Sorvex/Core/Model/JsonStorage.h"

namespace Sorvex::Extension::UserValueEvent {

// Rules and records of one revenue mix (ads, purchases or both), each in its JSON storage. Main thread.
class UserValueStore {
public:
    UserValueStore(std::string recordStoragePath, std::string conditionsStoragePath,
                   std::shared_ptr<Foundation::GameServices::ILogger> logger, std::shared_ptr<IValueReporting> reporting);

    // Parses the rules (nothing from an empty or unreadable text), replaces the stored ones and saves them.
    void ReplaceConditions(std::string_view text);
    // Binds the rules to their records, making records for new keys.
    void Bind();
    // Offers one revenue to every record; platform: the ad network id, -1 for a purchase.
    void AddRevenue(double amount, std::int32_t platform);
    // Reports the backlogs that may go now; true when any did.
    bool ReleaseAll();
    // True when the event activated a record.
    bool Activate(std::string_view eventName);
    // Writes the record set off the main thread (the latest save wins).
    void SaveRecords();

    UserValueRecordSet& Records();
    UserValueConditionsDoc& Conditions();
    Core::Model::JsonStorage<UserValueRecordSet>& RecordStorage() { return records_; }
    Core::Model::JsonStorage<UserValueConditionsDoc>& ConditionStorage() { return conditions_; }

    // The rules of a text: an array of rule objects; a missing "target_platforms" means every network.
    static std::vector<UserValueCondition> ParseConditions(std::string_view text,
                                                           Foundation::GameServices::ILogger* logger);

private:
    void Accumulate(UserValueRecord& record, double amount, double hours, std::int32_t platform);
    void Fire(UserValueRecord& record, const UserValueCondition& rule, double value, double hours);
    void Report(const UserValueCondition& rule, double value);
    bool Release(UserValueRecord& record, double hours);
    void Log(Foundation::GameServices::LogLevel level, std::string_view text) const;
    double Hours();

    Core::Model::JsonStorage<UserValueRecordSet> records_;
    Core::Model::JsonStorage<UserValueConditionsDoc> conditions_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::shared_ptr<IValueReporting> reporting_;
    bool prepared_ = false;
};

}  // namespace Sorvex::Extension::UserValueEvent
