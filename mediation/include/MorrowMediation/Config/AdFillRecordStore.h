#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Archive/AsyncDBConnectionImpl.h"
#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Config/AdFillRecord.h"
#include "MorrowMediation/Config/FillRecordStoreState.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Config {

// The fills with their prices, in the SQLite file "lib_ad_mediation_v2.db" of the persistent folder.
// Every operation waits (once per frame) until the table's creation has ended; after a failed
// creation inserts yield -1, the top value -1 and lists are empty for the rest of the process.
// Made and called on the main thread; statements run on the connection's background work.
class AdFillRecordStore {
public:
    static constexpr const char* FileName = "lib_ad_mediation_v2.db";
    static constexpr const char* TableName = "AdFillRecord";

    static AdFillRecordStore& Instance();

    // Starts creating the table once; a failure sends "vantor_err" with its text.
    void Initialize();
    FillRecordStoreState State() const noexcept { return state_.load(std::memory_order_acquire); }
    bool IsReady() const noexcept;

    Tasks::Task<int> InsertAsync(AdFillRecord record);
    Tasks::Task<int> InsertAllAsync(std::vector<AdFillRecord> records);
    // The highest price among the format's last `limit` fills; 0 with none.
    Tasks::Task<double> TopValueAsync(Api::AdFormat format, std::int32_t limit);
    // The last `limit` fills of the format and network, highest price first.
    Tasks::Task<std::vector<AdFillRecord>> ListRecentAsync(Api::AdFormat format, std::int32_t limit,
                                                           Api::Platform platform);
    // Runs a query once the store is ready (the mediation utility's WhenFillStoreReady).
    Tasks::Task<std::vector<AdFillRecord>> QueryWhenReady(std::string sql);

    static void ResetForTests();

private:
    AdFillRecordStore();
    Tasks::Task<> WhenReady();

    Foundation::Archive::AsyncDBConnectionImpl connection_;
    std::atomic<FillRecordStoreState> state_{FillRecordStoreState::Uninitialize};
};

}  // namespace MorrowMediation::Config
