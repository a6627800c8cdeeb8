/*
 * Builds the query for the config request, downloads the config and keeps the last good answer in
 * a cache file. A refresh obtains the address, runs Fetch through the task runner, and Fetch
 * replaces the cache only once the answer has passed its checks. One reader-writer lock covers the
 * file: cache reads share it and a fetch holds it alone. The refreshing flag, last refresh time
 * and timeout are atomics, so they can be read without waiting for that lock.
 */
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Engine/Screen.h"
#include "MorrowMediation/Config/ConfigQueryBuilder.h"
#include "MorrowMediation/Config/ConfigResponse.h"
#include "MorrowMediation/Config/DeviceInfoCache.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Core/NetworkTypeNames.h"
#include "Platform/Http/HttpClient.h"
#include "Support/File.h"
#include "Tasks/Executor.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Config {

// ---- ConfigQueryBuilder ----

ConfigQueryBuilder::ConfigQueryBuilder(std::string appId, std::string languageCode)
    : appId_(std::move(appId)), languageCode_(std::move(languageCode)) {}

// Works byte by byte, so text outside ASCII becomes one escape per UTF-8 byte. Letters, digits and
// "-._~" stay as they are: "a b" becomes "a%20b".
std::string ConfigQueryBuilder::Encode(std::string_view value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would be negative and the shift below would
        // index outside Digits. As unsigned, 0xE9 gives 14 and 9, written "%E9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += Digits[byte >> 4];
            out += Digits[byte & 0x0F];
        }
    }
    return out;
}

// Throws std::invalid_argument when the app id or the application identifier is empty, so no
// request goes out without them.
std::string ConfigQueryBuilder::BuildQuery() const {
    const std::string identifier = Engine::Application::identifier();
    if (appId_.empty()) throw std::invalid_argument("appId");
    if (identifier.empty()) throw std::invalid_argument("Application.identifier");
    const Core::ApplicationInfo& info = DeviceInfoCache::Snapshot();
    const std::string region = Engine::Application::systemRegion();
    const bool testMode = Core::MediationController::Instance().DebugPackage();

    // Values are percent-encoded: a brand or model may hold "&", "=" or blanks.
    std::string query = "app_id=" + Encode(appId_);
    // The first pair is written by hand because add puts "&" before each of its own. Names are not
    // encoded, so a new one must need no escaping.
    const auto add = [&query](const char* name, std::string_view value) {
        query += '&';
        query += name;
        query += '=';
        query += Encode(value);
    };
    add("with_ecpm", "1");
    add("ad_app_pkg", identifier);
    add("ad_app_code", std::to_string(info.VersionCode));
    add("sdk_version_name", Core::MediationController::SdkVersionName);
    add("sdk_version_code", std::to_string(Core::MediationController::SdkVersionCode));
    add("first_open_time", std::to_string(info.FirstInstallTime));
    add("ad_app_uid", info.UserId);
    add("ad_app_brand", info.Brand);
    add("ad_app_model", info.Model);
    add("ad_app_os", info.OsName);
    add("ad_app_os_i", std::to_string(info.OsVersion));
    add("phone_width", std::to_string(Engine::Screen::width()));
    add("phone_height", std::to_string(Engine::Screen::height()));
    add("ad_app_ver", Engine::Application::version());
    add("ad_app_cc", region);
    // Language "en" and region "US" give "en_US"; the underscore passes through Encode unchanged.
    add("ad_app_lang", languageCode_ + "_" + region);
    add("ad_app_net_status", Core::NetworkTypeNames::Current());
    add("lib_ad_id", info.AdvertisingId);
    add("test_mode", testMode ? "1" : "0");
    return query;
}

// ---- MediationConfigFetcher ----

namespace {

std::atomic<bool> g_refreshing{false};
std::atomic<std::int64_t> g_lastRefreshTime{0};
std::atomic<std::int64_t> g_timeoutMs{MediationConfigFetcher::DefaultTimeout.count()};

// The caller must hold ConfigLock. No value means that there is no file, that its text did not
// parse, or that parsing gave no response.
std::optional<ConfigData> ReadCacheFile() {
    const std::filesystem::path& path = Core::MediationController::CacheConfigPath();
    if (!Support::File::Exists(path)) return std::nullopt;
    const std::string text = Support::File::ReadAll(path);
    std::optional<ConfigResponse> response;
    try {
        response = ConfigResponse::Parse(text);
    } catch (const std::exception& error) {
        // A cache that does not parse would fail every later start: it goes, and the default is used.
        Core::MediationLog::Error(error.what());
        Support::File::Remove(path);
        return std::nullopt;
    }
    // Parsing can end without an error and without a response; the file is then kept.
    if (!response) return std::nullopt;
    return response->data;
}

}  // namespace

// The lock is made on first use, and the same first call registers the process reset. The static
// initialiser makes that registration happen once, however many threads call.
std::shared_mutex& MediationConfigFetcher::ConfigLock() {
    static std::shared_mutex lock;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { MediationConfigFetcher::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return lock;
}

Tasks::Task<std::optional<ConfigData>> MediationConfigFetcher::LoadCachedAsync() {
    auto read = [] {
        // Taken inside the work, so the lock is held and released on the thread that reads and
        // never across a co_await.
        std::shared_lock lock(ConfigLock());
        return ReadCacheFile();
    };
    Tasks::Task<std::optional<ConfigData>> task = Tasks::Run(read);
    co_return co_await task;
}

// Due when no refresh is running and strictly more than RefreshInterval has passed. The last time
// starts at 0, so the first check measures the whole time since the epoch.
bool MediationConfigFetcher::ShouldRefresh() {
    ConfigLock();  // registers the reset
    if (Refreshing()) return false;
    return Core::EpochTime::NowMillis() - LastRefreshTime() > RefreshInterval;
}

// Blanks are trimmed first, so a domain of spaces counts as missing and throws too.
std::string MediationConfigFetcher::ConfigDomainCheck(const MediationSettings& settings) {
    std::string domain = Core::MediationCommon::Trim(settings.adsConfigDomain);
    if (domain.empty()) throw std::runtime_error("请在Mediation配置面板配置 广告配置接口域名");
    return domain;
}

bool MediationConfigFetcher::Refreshing() noexcept {
    return g_refreshing.load(std::memory_order_acquire);
}

std::int64_t MediationConfigFetcher::LastRefreshTime() noexcept {
    return g_lastRefreshTime.load(std::memory_order_acquire);
}

// Applies from the next request on; one already under way has read its timeout.
void MediationConfigFetcher::SetTimeout(std::chrono::milliseconds timeout) noexcept {
    g_timeoutMs.store(timeout.count(), std::memory_order_release);
}

void MediationConfigFetcher::SetLastRefreshTime(std::int64_t millis) noexcept {
    g_lastRefreshTime.store(millis, std::memory_order_release);
}

void MediationConfigFetcher::ResetForTests() noexcept {
    g_refreshing.store(false);
    g_lastRefreshTime.store(0);
    g_timeoutMs.store(DefaultTimeout.count());
}

// Throws at the first check that fails, before the cache or the refresh time is touched, so a bad
// answer leaves the previous config in place.
std::optional<ConfigData> MediationConfigFetcher::Fetch(const std::string& url) {
    // Held through the download as well as the write, so cache reads wait until the request ends
    // or times out.
    std::unique_lock lock(ConfigLock());
    const Platform::Http::HttpResponse response =
        Platform::Http::HttpClient::Get(url, std::chrono::milliseconds(g_timeoutMs.load(std::memory_order_acquire)));
    // Any 2xx status passes: a 204 gets through here, but its empty body fails the next check.
    if (response.status < 200 || response.status > 299) {
        throw std::runtime_error("HTTP " + std::to_string(response.status));
    }
    if (response.body.empty()) throw std::runtime_error("Response content is null");
    const std::optional<ConfigResponse> parsed = ConfigResponse::Parse(response.body);
    if (!parsed) throw std::runtime_error("Response parse failed!");
    // A successful HTTP status is not enough; the answer must also report "ok" itself.
    if (parsed->status != "ok") throw std::runtime_error("Error happened!errno:" + std::to_string(parsed->errno_));
    // The answer exactly as received; a kill mid-write leaves the old cache or the new one.
    const std::filesystem::path& path = Core::MediationController::CacheConfigPath();
    Support::File::WriteAtomic(path, response.body);
    Core::MediationLog::Debug("成功刷新Mediation默认配置：" + path.string());
    // Only a successful fetch moves the time, so after a failure the next check can find a refresh
    // due again.
    g_lastRefreshTime.store(Core::EpochTime::NowMillis(), std::memory_order_release);
    return parsed->data;
}

// Gives the fetched data or rethrows the original exception after logging it, which lets
// RefreshAndReport turn it into a reason.
Tasks::Task<std::optional<ConfigData>> MediationConfigFetcher::RefreshAsync() {
    ConfigLock();  // registers the reset
    g_refreshing.store(true, std::memory_order_release);
    // Clears the flag however the coroutine ends. If it stayed set after a failure, ShouldRefresh
    // would refuse every later refresh.
    struct ClearRefreshing {
        ~ClearRefreshing() { g_refreshing.store(false, std::memory_order_release); }
    } clear;
    std::optional<ConfigData> data;
    std::exception_ptr failure;
    try {
        // Inside the try, so a failure to build the address is logged and rethrown like a failed
        // download.
        Tasks::Task<std::string> address = Core::MediationController::Instance().BuildConfigUrl();
        const std::string url = co_await address;
        Core::MediationLog::Debug("开始刷新Mediation本地配置-MediationURL: " + url);
        // The work keeps its own copy of the address.
        auto work = [url] { return Fetch(url); };
        Tasks::Task<std::optional<ConfigData>> fetch = Tasks::Run(work);
        data = co_await fetch;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Core::MediationLog::Debug("刷新Mediation默认配置失败，原因如下：" + Tasks::DescribeException(failure));
        std::rethrow_exception(failure);
    }
    co_return data;
}

}  // namespace MorrowMediation::Config
