/*
 * Keeps remote config as text maps that feed each other: FetchAsync copies server to fetched,
 * ActivateAsync moves fetched to active, and reads prefer active over defaults. The async methods
 * record the call, let DeliverAfterFrames run the state change under the mutex, then journal the
 * result and finish the task. The script sets delays, thread and fetch outcomes.
 */
#include "Platform/Firebase/RemoteConfig.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "Engine/Clock.h"
#include "Engine/Debug.h"
#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Firebase {

namespace {
using TextMap = std::map<std::string, std::string>;

// Gives the shortest text that reads back as the same double, whatever the locale: 0.1 becomes
// "0.1", where std::to_string gives "0.100000". That form fits easily in 64 characters.
std::string ShortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TextOf(const RemoteConfig::DefaultValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const { return ShortestText(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

// Strings lose their JSON quotes and other values keep their JSON form: 5 becomes "5" and [1,2]
// becomes "[1,2]". Null becomes empty text, so its key still exists.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// A tick is 100 ns, so 10,000,000 ticks make one second, counted here from system_clock's epoch.
// The cast is needed where that clock is coarser than a nanosecond.
std::chrono::system_clock::time_point TimeFromTicks(std::int64_t ticks) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ticks * 100)));
}

// Rounds toward zero: 250 ns gives 2 ticks, and anything under 100 ns gives 0.
std::int64_t TicksOf(std::chrono::nanoseconds span) {
    return span.count() / 100;
}
}  // namespace

// The mutex guards all fields but the journal, which has its own lock.
struct RemoteConfig::Impl {
    mutable std::mutex mutex;
    TextMap defaults;
    // Optional rather than an empty map, because fetching an empty server set still counts as
    // something to activate.
    std::optional<TextMap> fetched;  // fetched but not activated yet
    TextMap active;
    TextMap server;
    ConfigInfo info;
    // Set only when values are really copied; a cache hit leaves it alone, so repeated hits do not
    // extend the cache.
    std::optional<std::int64_t> lastSuccessTicks;
    RemoteConfigScript script;
    Platform::Journal journal{"firebase"};
};

// Shared with pending completions, which keep the state alive even if this object is destroyed
// first.
RemoteConfig::RemoteConfig() : impl_(std::make_shared<Impl>()) {}
RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { RemoteConfig::DefaultInstance().Reset(); });
    return instance;
}

Tasks::Task<> RemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    TextMap texts;
    nlohmann::json args = nlohmann::json::object();
    for (const auto& [key, value] : defaults) {
        texts[key] = TextOf(value);
        args[key] = texts[key];
    }
    impl_->journal.Record("SetDefaultsAsync", {{"defaults", args}});
    const RemoteConfigScript script = Script();
    Tasks::TaskCompletionSource<> source;
    detail::DeliverAfterFrames(script.setDefaultsFrames, script.thread,
                               [impl = impl_, source, texts = std::move(texts)]() mutable {
                                   {
                                       std::lock_guard lock(impl->mutex);
                                       // Replaces the whole map: keys not in the new set are gone.
                                       // Until this runs, reads still see the old defaults.
                                       impl->defaults = std::move(texts);
                                   }
                                   impl->journal.Record("SetDefaultsCompleted");
                                   source.TrySetResult();
                               });
    return source.GetTask();
}

Tasks::Task<> RemoteConfig::FetchAsync(std::chrono::nanoseconds cacheExpiration) {
    FetchScript fetch;
    DeliveryThread thread;
    {
        std::lock_guard lock(impl_->mutex);
        // Queued fetches are used up one per call, then otherFetches answers each further call.
        // Taking the entry here, not at completion, ties outcomes to the order of the calls.
        if (!impl_->script.fetches.empty()) {
            fetch = impl_->script.fetches.front();
            impl_->script.fetches.pop_front();
        } else {
            fetch = impl_->script.otherFetches;
        }
        thread = impl_->script.thread;
    }
    impl_->journal.Record("FetchAsync",
                          {{"cacheExpirationMs",
                            std::chrono::duration_cast<std::chrono::milliseconds>(cacheExpiration).count()},
                           {"outcome", ToString(fetch.outcome)},
                           {"frames", fetch.frames}});

    Tasks::TaskCompletionSource<> source;
    detail::DeliverAfterFrames(
        fetch.frames, thread, [impl = impl_, source, fetch, cacheExpiration]() mutable {
            // Taken at completion, so the frames spent waiting count toward the age of the cache.
            const std::int64_t now = Engine::Clock::UtcNowTicks();
            bool fromCache = false;
            {
                std::lock_guard lock(impl->mutex);
                ConfigInfo& info = impl->info;
                switch (fetch.outcome) {
                    case FetchOutcome::Success:
                        // A hit needs a positive expiration, an earlier success and an age
                        // strictly below the limit. With 1 s, or 10,000,000 ticks, an age of
                        // 9,999,999 is a hit and 10,000,000 copies again; zero always copies.
                        fromCache = cacheExpiration.count() > 0 && impl->lastSuccessTicks &&
                                    now - *impl->lastSuccessTicks < TicksOf(cacheExpiration);
                        if (!fromCache) {
                            // Copied, not moved, so the server set remains for later fetches. It
                            // replaces any earlier fetch not yet activated.
                            impl->fetched = impl->server;
                            impl->lastSuccessTicks = now;
                            info.FetchTime = TimeFromTicks(now);
                        }
                        info.LastFetchStatus = LastFetchStatus::Success;
                        break;
                    case FetchOutcome::Throttled:
                        info.LastFetchStatus = LastFetchStatus::Failure;
                        info.LastFetchFailureReason = FetchFailureReason::Throttled;
                        // For a throttleFor of 60 s this adds 600,000,000 ticks to now.
                        info.ThrottledEndTime =
                            TimeFromTicks(now + TicksOf(std::chrono::nanoseconds(impl->script.throttleFor)));
                        break;
                    case FetchOutcome::Failed:
                    // Both leave the same info and differ only in the task: Failed finishes
                    // normally, Faulted with an exception.
                    case FetchOutcome::Faulted:
                        info.LastFetchStatus = LastFetchStatus::Failure;
                        info.LastFetchFailureReason = FetchFailureReason::Error;
                        break;
                    case FetchOutcome::Invalid:
                        info.LastFetchStatus = LastFetchStatus::Failure;
                        info.LastFetchFailureReason = FetchFailureReason::Invalid;
                        break;
                    case FetchOutcome::Pending:
                        info.LastFetchStatus = LastFetchStatus::Pending;
                        break;
                    case FetchOutcome::Cancelled:
                        info.LastFetchStatus = LastFetchStatus::Failure;
                        info.LastFetchFailureReason = FetchFailureReason::Unknown;
                        break;
                }
            }
            impl->journal.Record("FetchCompleted",
                                 {{"outcome", ToString(fetch.outcome)}, {"fromCache", fromCache}});
            if (fetch.outcome == FetchOutcome::Cancelled) {
                source.TrySetCanceled();
            } else if (fetch.outcome == FetchOutcome::Faulted) {
                source.TrySetException(
                    std::make_exception_ptr(std::runtime_error("Remote config fetch failed.")));
            } else {
                // Throttled, Failed, Invalid and Pending also end here, so a finished task does
                // not prove success; callers must look at Info().
                source.TrySetResult();
            }
        });
    return source.GetTask();
}

ConfigInfo RemoteConfig::Info() const {
    impl_->journal.Record("Info");
    std::lock_guard lock(impl_->mutex);
    return impl_->info;
}

Tasks::Task<bool> RemoteConfig::ActivateAsync() {
    impl_->journal.Record("ActivateAsync");
    const RemoteConfigScript script = Script();
    Tasks::TaskCompletionSource<bool> source;
    detail::DeliverAfterFrames(script.activateFrames, script.thread, [impl = impl_, source]() mutable {
        bool activated = false;
        {
            std::lock_guard lock(impl->mutex);
            if (impl->fetched) {
                impl->active = std::move(*impl->fetched);
                // Needed because a moved-from optional still holds a value; without it, a second
                // activation would replace active with the emptied map and report true.
                impl->fetched.reset();
                activated = true;
            }
        }
        impl->journal.Record("ActivateCompleted", {{"activated", activated}});
        source.TrySetResult(activated);
    });
    return source.GetTask();
}

std::map<std::string, ConfigValue> RemoteConfig::AllValues() const {
    impl_->journal.Record("AllValues");
    std::lock_guard lock(impl_->mutex);
    std::map<std::string, ConfigValue> all;
    for (const auto& [key, text] : impl_->defaults)
        all[key] = ConfigValue::FromText(ValueSource::DefaultValue, text);
    // Written after the defaults, so active wins: defaults a=1, b=2 with active b=3 give a=1 as
    // DefaultValue and b=3 as RemoteValue.
    for (const auto& [key, text] : impl_->active)
        all[key] = ConfigValue::FromText(ValueSource::RemoteValue, text);
    return all;
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    impl_->journal.Record("GetValue", {{"key", std::string(key)}});
    const std::string name(key);
    std::lock_guard lock(impl_->mutex);
    if (auto it = impl_->active.find(name); it != impl_->active.end()) {
        return ConfigValue::FromText(ValueSource::RemoteValue, it->second);
    }
    if (auto it = impl_->defaults.find(name); it != impl_->defaults.end()) {
        return ConfigValue::FromText(ValueSource::DefaultValue, it->second);
    }
    // An unknown key yields a default-built value, not an exception.
    return ConfigValue{};
}

void RemoteConfig::SetServerValues(const nlohmann::json& document) {
    // Checked before anything is stored, so a bad document leaves the previous server values in
    // place.
    if (!document.is_object()) throw std::invalid_argument("Server values must be a JSON object.");
    TextMap values;
    for (const auto& [key, value] : document.items()) values[key] = TextOf(value);
    std::lock_guard lock(impl_->mutex);
    // Readers see these values only after a fetch that copies them and an activation.
    impl_->server = std::move(values);
}

bool RemoteConfig::LoadServerValues(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("Remote config stand-in: cannot read server values from " + file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parse errors and SetServerValues' invalid_argument both derive from std::exception, so
    // either one becomes a logged error and false.
    try {
        SetServerValues(nlohmann::json::parse(text.str()));
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Remote config stand-in: bad server values in " + file.string() + ": " +
                                error.what());
        return false;
    }
}

std::map<std::string, std::string> RemoteConfig::ServerValues() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->server;
}

void RemoteConfig::SetScript(RemoteConfigScript script) {
    std::lock_guard lock(impl_->mutex);
    impl_->script = std::move(script);
}

RemoteConfigScript RemoteConfig::Script() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->script;
}

void RemoteConfig::ScriptFetch(FetchScript fetch) {
    std::lock_guard lock(impl_->mutex);
    // Goes behind fetches already queued; SetScript replaces the whole queue.
    impl_->script.fetches.push_back(fetch);
}

Platform::Journal& RemoteConfig::Journal() noexcept {
    return impl_->journal;
}

// Clears the existing Impl instead of making a new one, so references from Journal() and pointers
// held by pending completions still refer to the live state.
void RemoteConfig::Reset() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->defaults.clear();
        impl_->fetched.reset();
        impl_->active.clear();
        impl_->server.clear();
        impl_->info = ConfigInfo{};
        impl_->lastSuccessTicks.reset();
        impl_->script = RemoteConfigScript{};
    }
    impl_->journal.Clear();
}

}  // namespace Platform::Firebase
