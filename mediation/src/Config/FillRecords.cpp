/*
 * Stores ad fill records in a local database and derives a floor value from the recent ones.
 * Initialize creates the table and settles the store's state on the main thread; inserts and
 * queries wait for that state and fall back to a fixed result if it is a failure. The recorder
 * sits on top: it inserts fills without waiting, and scales the best recent value by a configured
 * rate.
 */
#include <memory>
#include <mutex>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Config/AdFillRecordStore.h"
#include "MorrowMediation/Config/DynamicBidRateConfig.h"
#include "MorrowMediation/Config/FillRecordRecorder.h"
#include "MorrowMediation/Core/AnalyticsBridge.h"
#include "MorrowMediation/Core/CollectionUtils.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Config {

namespace {

using Foundation::GameServices::MainThreadSyncContext;

// Guards the creation and removal of the store, not the work done through it.
std::mutex g_storeMutex;
std::unique_ptr<AdFillRecordStore> g_store;

constexpr std::size_t ErrorTextLimit = 99;

}  // namespace

std::string AdFillRecord::ToString() const {
    using Support::DotNet::FormatDouble;
    return "Id: " + std::to_string(id) + ", Key: " + key + ", AdFormat: " + Api::ToString(AdFormat()) +
           ", PlacementId: " + placement_id + ", Platform: " + Api::ToString(Platform()) + ", UnitId: " + unit_id +
           ", Value: " + FormatDouble(value) + ", Timestamp: " + std::to_string(timestamp);
}

// Creates the store on first use. The constructor checks for the main thread, so the first call,
// and the first after a reset, must come from there.
AdFillRecordStore& AdFillRecordStore::Instance() {
    std::lock_guard lock(g_storeMutex);
    if (!g_store) {
        // The static makes the registration happen once, though the store may be created again
        // after each reset.
        static const bool registered = [] {
            Engine::GameEngine::RegisterProcessReset(&AdFillRecordStore::ResetForTests);
            return true;
        }();
        (void)registered;
        g_store.reset(new AdFillRecordStore());
    }
    return *g_store;
}

void AdFillRecordStore::ResetForTests() {
    // Declared before the lock, so it is destroyed after the lock is released and the store's
    // destructor runs outside the mutex. References obtained from Instance end here.
    std::unique_ptr<AdFillRecordStore> store;
    std::lock_guard lock(g_storeMutex);
    store = std::move(g_store);
}

// The comma operator runs the thread check before the data path is read.
AdFillRecordStore::AdFillRecordStore()
    : connection_((MainThreadSyncContext::CheckMainThread(), Engine::Application::persistentDataPath() / FileName)
                      .string()) {}

// Ready means settled, not usable: a failed initialisation counts too, so that waiters wake up.
// They must check for failure themselves.
bool AdFillRecordStore::IsReady() const noexcept {
    const FillRecordStoreState state = State();
    return state == FillRecordStoreState::InitializeSuccessful || state == FillRecordStoreState::InitializeFailure;
}

void AdFillRecordStore::Initialize() {
    FillRecordStoreState expected = FillRecordStoreState::Uninitialize;
    // Only the first call gets past this exchange. Later calls return at once, even after a
    // failure, so a failed table creation is not tried again.
    if (!state_.compare_exchange_strong(expected, FillRecordStoreState::Initializing)) return;
    Tasks::Task<> created = connection_.CreateTableAsync<AdFillRecord>();
    created.OnCompleted([this, created] {
        // The state is written on the main thread.
        MainThreadSyncContext::Post([this, created] {
            if (created.IsCompletedSuccessfully()) {
                state_.store(FillRecordStoreState::InitializeSuccessful, std::memory_order_release);
                return;
            }
            // Set before the report, so waiting calls can go on whatever becomes of the event.
            state_.store(FillRecordStoreState::InitializeFailure, std::memory_order_release);
            const std::string text = Tasks::DescribeException(created.Exception());
            if (!text.empty()) {
                Core::AnalyticsBridge::Send("vantor_err",
                                            {{"err", Support::DotNet::Utf16Truncate(text, ErrorTextLimit)}});
            }
        });
    });
}

// Does not start the initialisation; Initialize must be called as well, or the wait never ends.
Tasks::Task<> AdFillRecordStore::WhenReady() {
    // A ready store costs no frame.
    if (IsReady()) co_return;
    auto awaiter = Async::Dispatcher::CoroutineExtensions::GetAwaiter(Engine::WaitUntil([this] { return IsReady(); }));
    co_await awaiter;
}

// Gives -1 when the store failed to initialise, otherwise the connection's result. An error from
// the insert itself reaches the caller as an exception.
Tasks::Task<int> AdFillRecordStore::InsertAsync(AdFillRecord record) {
    Tasks::Task<> ready = WhenReady();
    co_await ready;
    if (State() == FillRecordStoreState::InitializeFailure) co_return -1;
    Tasks::Task<int> insert = connection_.InsertAsync(record);
    co_return co_await insert;
}

Tasks::Task<int> AdFillRecordStore::InsertAllAsync(std::vector<AdFillRecord> records) {
    Tasks::Task<> ready = WhenReady();
    co_await ready;
    if (State() == FillRecordStoreState::InitializeFailure) co_return -1;
    Tasks::Task<int> insert = connection_.InsertAllAsync(records);
    co_return co_await insert;
}

// Returns an empty list when initialisation failed, which looks the same as a query without
// matches. The statement is taken by value so that it outlives the wait.
Tasks::Task<std::vector<AdFillRecord>> AdFillRecordStore::QueryWhenReady(std::string sql) {
    Tasks::Task<> ready = WhenReady();
    co_await ready;
    if (State() == FillRecordStoreState::InitializeFailure) co_return std::vector<AdFillRecord>{};
    Tasks::Task<std::vector<AdFillRecord>> query = connection_.QueryAsync<AdFillRecord>(std::move(sql));
    co_return co_await query;
}

// The inner query takes the newest rows of the format and the outer one sorts them by value. With
// limit 3 and values 9, 2, 5, 4 in order of insertion, the window is 2, 5, 4 and the result 5; the
// older 9 no longer counts.
Tasks::Task<double> AdFillRecordStore::TopValueAsync(Api::AdFormat format, std::int32_t limit) {
    Tasks::Task<> ready = WhenReady();
    co_await ready;
    if (State() == FillRecordStoreState::InitializeFailure) co_return -1.0;
    // Only integers are formatted into the statement.
    std::string sql = std::string("SELECT * FROM (SELECT * FROM ") + TableName +
                      " WHERE style = " + std::to_string(static_cast<std::int32_t>(format)) +
                      " ORDER BY Id DESC LIMIT " + std::to_string(limit) + ") ORDER BY value DESC";
    Tasks::Task<std::vector<AdFillRecord>> query = connection_.QueryAsync<AdFillRecord>(std::move(sql));
    const std::vector<AdFillRecord> rows = co_await query;
    // No rows give 0, which stays distinct from the -1 of a failed store.
    co_return rows.empty() ? 0.0 : rows.front().value;
}

// Uses the same window as TopValueAsync, narrowed to one platform before the limit applies, and
// returns all its rows, highest value first.
Tasks::Task<std::vector<AdFillRecord>> AdFillRecordStore::ListRecentAsync(Api::AdFormat format, std::int32_t limit,
                                                                          Api::Platform platform) {
    std::string sql = std::string("SELECT * FROM (SELECT * FROM ") + TableName +
                      " WHERE style = " + std::to_string(static_cast<std::int32_t>(format)) +
                      " AND platform = " + std::to_string(static_cast<std::int32_t>(platform)) +
                      "  ORDER BY Id DESC LIMIT " + std::to_string(limit) + ") ORDER BY value DESC";
    return QueryWhenReady(std::move(sql));
}

// ---- FillRecordRecorder ----

FillRecordRecorder& FillRecordRecorder::Instance() {
    static FillRecordRecorder recorder;
    return recorder;
}

namespace {

Tasks::FireAndForget InsertIgnoringFailure(AdFillRecord record) {
    try {
        // Instance is called inside the try, so an exception while the store is being created is
        // swallowed as well.
        Tasks::Task<int> insert = AdFillRecordStore::Instance().InsertAsync(std::move(record));
        co_await insert;
    } catch (...) {
        // A failing insert is not observed.
    }
}

// Null means the format has no configurable rate.
const char* RateKey(Api::AdFormat format) {
    switch (format) {
        case Api::AdFormat::Banner:
            return DynamicBidRateConfig::BannerKey;
        case Api::AdFormat::Interstitial:
            return DynamicBidRateConfig::InterstitialKey;
        case Api::AdFormat::Reward:
            return DynamicBidRateConfig::RewardKey;
        default:
            return nullptr;
    }
}

// Used when the configured rate is missing, is not a number or is not above zero.
constexpr double DefaultRate = 0.9;
constexpr std::int32_t FloorWindow = 20;

}  // namespace

// Returns without waiting for the insert, so a query made right afterwards may not see the record.
void FillRecordRecorder::RecordFill(std::optional<AdFillRecord> record) {
    if (!record) return;
    InsertIgnoringFailure(std::move(*record));
}

// With a top value of 10, a rate of "0.8" gives 8 and a missing rate gives 9.
Tasks::Task<double> FillRecordRecorder::GetFloorValue(Api::AdFormat format) {
    Tasks::Task<double> top = AdFillRecordStore::Instance().TopValueAsync(format, FloorWindow);
    const double value = co_await top;
    // Passes on -1 for a failed store and 0 for no records unscaled, so callers can still tell
    // them apart.
    if (value <= 0) co_return value;
    const char* key = RateKey(format);
    // A format without a rate key gets the top value itself, not the default rate.
    if (key == nullptr) co_return value;
    const std::optional<std::string> rate = DynamicBidRateConfig::GetValue(key);
    if (rate) {
        const std::optional<double> parsed = Support::DotNet::ParseDouble(*rate);
        // A rate of "0" or below is ignored and falls through to the default, so it cannot turn
        // the floor into zero or a negative number.
        if (parsed && *parsed > 0) co_return value * *parsed;
    }
    co_return value * DefaultRate;
}

}  // namespace MorrowMediation::Config

namespace MorrowMediation::Core {

// Forwards to the store, so a failed initialisation gives an empty list here too.
Tasks::Task<std::vector<Config::AdFillRecord>> CollectionUtils::WhenFillStoreReady(Config::AdFillRecordStore& store,
                                                                                  std::string sql) {
    return store.QueryWhenReady(std::move(sql));
}

}  // namespace MorrowMediation::Core
