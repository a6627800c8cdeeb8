#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>

#include "MorrowMediation/Config/ConfigData.h"
#include "MorrowMediation/Config/MediationSettings.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Config {


// Fetches the configuration from the endpoint, keeps the last good answer in the cache file
// ("_cache_m", written atomically) and serves it at start-up; refreshes at most every 30 minutes.
// Class-wide state only.
class MediationConfigFetcher {
public:
    static constexpr std::int64_t RefreshInterval = 1800000;
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    // Guards the cache file: readers while reading it, the writer for a whole fetch and write.
    static std::shared_mutex& ConfigLock();

    // The cached configuration's data, read under the reader lock on the default executor; nothing
    // when there is no cache, it holds no document or no data. A cache that does not parse is logged,
    // removed and read as nothing, so a torn file cannot fail every later start.
    static Tasks::Task<std::optional<ConfigData>> LoadCachedAsync();
    // Not while a refresh runs; else when the last successful fetch is more than 30 minutes old.
    static bool ShouldRefresh();
    // Fetches from the controller's configuration address; the data (nothing when the answer had
    // none). Failures are logged and raised.
    static Tasks::Task<std::optional<ConfigData>> RefreshAsync();
    // The fetch itself (worker thread): GET with the time-out, "HTTP {status}" for a non-2xx answer,
    // then the body's checks; the body is written to the cache unchanged.
    static std::optional<ConfigData> Fetch(const std::string& url);

    // The settings' configuration domain trimmed of blanks; "请在Mediation配置面板配置 广告配置接口域名"
    // when it is missing or blank.
    static std::string ConfigDomainCheck(const MediationSettings& settings);

    static bool Refreshing() noexcept;
    static std::int64_t LastRefreshTime() noexcept;
    // Tests shorten the fetch's time-out and move the last refresh.
    static void SetTimeout(std::chrono::milliseconds timeout) noexcept;
    static void SetLastRefreshTime(std::int64_t millis) noexcept;
    static void ResetForTests() noexcept;
};

}  // namespace MorrowMediation::Config
