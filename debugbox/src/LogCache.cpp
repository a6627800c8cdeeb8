/*
 * Keeps recent log entries in memory for display and search. Lines come from the engine console
 * through LogCallback or from loggers through PushLog, and both end in Record, which trims, counts
 * and stores them under one lock and then raises dataChanged. Readers copy the list under that
 * lock and work on the copy. Initialized must run, or SetIsEnable be called, before anything is
 * stored, since the cache starts disabled.
 */
#include "Vantor/Box/LogCache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "Engine/Clock.h"
#include "Engine/GameEngine.h"
#include "Foundation/IO/StackCapture.h"
#include "ProcessReset.h"
#include "Support/DotNet.h"

namespace Vantor::Box {

namespace {

using Foundation::IO::StackTrace;

// Also the answer of IndexOf for a value that is no known level.
constexpr std::size_t kLevels = 6;
// Dropped in batches: with a bound of 100, the 101st entry removes ten and leaves 91, so the next
// nine need no trim.
constexpr std::size_t kTrim = 10;

// Levels are tested as bits in a mask, so they need this mapping to dense array positions. The
// order must match AllLogLevels, which LogsCount uses to map back.
std::size_t IndexOf(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return 0;
        case LogLevel::Debug: return 1;
        case LogLevel::Info: return 2;
        case LogLevel::Warning: return 3;
        case LogLevel::Error: return 4;
        case LogLevel::Assert: return 5;
    }
    return kLevels;
}

// Oldest first. Trimming moves the start forward; the dead front is dropped once it outgrows the
// live part, so a trim never shifts the whole list.
class EntryList {
public:
    std::size_t size() const noexcept { return items_.size() - head_; }
    bool empty() const noexcept { return size() == 0; }
    auto begin() const noexcept { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const noexcept { return items_.end(); }
    void push_back(LogEntryRef entry) { items_.push_back(std::move(entry)); }
    // Moves the oldest n into `removed`.
    void TrimFront(std::size_t n, std::vector<LogEntryRef>& removed) {
        // A cache bounded to 5 entries holds fewer than one batch, so a trim empties it.
        n = std::min(n, size());
        for (std::size_t i = 0; i < n; ++i) removed.push_back(std::move(items_[head_ + i]));
        head_ += n;
        // With 70 dead of 130 slots, 140 exceeds 130 and the 60 live entries move to the front.
        // Fewer entries move than were trimmed, which keeps the average cost of a trim small; the
        // floor of 64 spares small lists the work.
        if (head_ > 64 && head_ * 2 > items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
    // Keeps the storage: a cleared cache fills again without growing from nothing. (Entries only free
    // memory when released, so releasing them under the lock calls nothing else.)
    void clear() noexcept {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<LogEntryRef> items_;
    std::size_t head_ = 0;
};

// The mutex guards entries, counts and counted together, so they must change under one hold of it.
// The atomics are read without it, and token has a lock of its own.
struct State {
    std::mutex mutex;
    EntryList entries;
    // Trimming does not lower these: they are totals since the last Clear, not the number of
    // entries still held.
    std::array<int, kLevels> counts{};
    // Marks levels recorded since the last Clear, so LogsCount can leave out the others instead of
    // reporting zero.
    std::array<bool, kLevels> counted{};
    std::atomic<bool> enabled{false};
    std::atomic<int> maxCacheSize{0};
    std::atomic<bool> initialized{false};
    Tasks::AtomicEvent<> dataChanged;
    // The token of the listener on the live engine console's log event.
    std::mutex subscriptionMutex;
    std::uint64_t token = 0;
};

State& GetState() {
    // Never destroyed: the logger's thread may still push while the process exits.
    static State& state = [] () -> State& {
        Foundation::IO::detail::EnsureProcessReset();
        return *new State;
    }();
    return state;
}

[[noreturn]] void OutOfRange(const char* name) {
    throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") +
                            name + "')");
}

// "HH:mm:ss.fff" of the engine's wall clock in local time, formatted at most once per millisecond
// on each thread.
std::string LocalTimeText() {
    thread_local std::int64_t lastMs = -1;
    thread_local std::int64_t lastSecond = -1;
    thread_local char text[13] = "00:00:00.000";
    const std::int64_t ms = Engine::Clock::UtcNowTicks() / Engine::Clock::TicksPerMillisecond;
    // Most work is skipped on a repeat: the same millisecond reuses the whole text, the same
    // second only rewrites the last three digits.
    if (ms != lastMs) {
        // Rounds down for times before the epoch too: -1 ms gives second -1, and the remainder
        // below becomes 999 rather than a negative number.
        const std::int64_t second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        if (second != lastSecond) {
            const std::time_t seconds = static_cast<std::time_t>(second);
            std::tm local{};
            localtime_r(&seconds, &local);
            // Nine bytes hold the eight characters and a terminator, which lands on text[8] and is
            // then overwritten by the dot.
            std::snprintf(text, 9, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
            text[8] = '.';
            lastSecond = second;
        }
        const int milli = static_cast<int>(ms - second * 1000);
        // Three digits with leading zeros: 47 gives '0', '4', '7'.
        text[9] = static_cast<char>('0' + milli / 100);
        text[10] = static_cast<char>('0' + milli / 10 % 10);
        text[11] = static_cast<char>('0' + milli % 10);
        lastMs = ms;
    }
    return std::string(text, 12);
}

LogLevel LevelOfPriority(int priority) {
    switch (priority) {
        case 2: return LogLevel::Verbose;
        case 3: return LogLevel::Debug;
        case 4: return LogLevel::Info;
        case 5: return LogLevel::Warning;
        case 6: return LogLevel::Error;
        case 7: return LogLevel::Assert;
        default: OutOfRange("priority");
    }
}

LogLevel LevelOfKind(Engine::LogType kind) {
    switch (kind) {
        case Engine::LogType::Error: return LogLevel::Error;
        case Engine::LogType::Assert: return LogLevel::Assert;
        case Engine::LogType::Warning: return LogLevel::Warning;
        // Plain console lines count as Debug, not Info.
        case Engine::LogType::Log: return LogLevel::Debug;
        // Exceptions share the Error level, so they are counted and filtered with errors.
        case Engine::LogType::Exception: return LogLevel::Error;
    }
    OutOfRange("type");
}

// Trims (when bounded and full), counts and appends under the one lock; listeners run after it.
void Record(LogEntryRef entry) {
    State& state = GetState();
    // This check is needed even though callers test the flag first: the cache may be disabled in
    // between, and a ready-made entry arrives here unchecked.
    if (!entry || !state.enabled.load(std::memory_order_acquire)) return;
    const std::size_t index = IndexOf(entry->level);
    // Checked before the lock, so an entry with an unknown level changes nothing.
    if (index >= kLevels) OutOfRange("level");
    std::vector<LogEntryRef> removed;  // released outside the lock (an empty vector allocates nothing)
    {
        std::lock_guard lock(state.mutex);
        const int bound = state.maxCacheSize.load(std::memory_order_relaxed);
        // A bound of zero or less means no limit.
        if (bound > 0 && state.entries.size() >= static_cast<std::size_t>(bound)) {
            // Reserving first means the moves in TrimFront never have to allocate while the list
            // is half trimmed.
            removed.reserve(kTrim);
            state.entries.TrimFront(kTrim, removed);
        }
        ++state.counts[index];
        state.counted[index] = true;
        state.entries.push_back(std::move(entry));
    }
    // Runs on the thread that recorded the entry. The lock is free by now, so a listener can read
    // or clear the cache without deadlock.
    state.dataChanged.Invoke();
}

bool IsBlank(std::string_view text) {
    return Support::DotNet::IsNullOrWhiteSpace(text);  // a full-width space is blank too
}

// One compiled pattern for one query.
class Pattern {
public:
    explicit Pattern(std::string_view pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // The second option lets log text with broken UTF-8 be searched instead of failing the
        // match.
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
        if (code_ == nullptr) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(error, message, sizeof message);
            // The destructor does not run after this throw, but nothing has been allocated for the
            // object yet.
            throw RegexParseError("Invalid pattern '" + std::string(pattern) + "' at offset " +
                                  std::to_string(offset) + ". " + reinterpret_cast<const char*>(message));
        }
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // without JIT the interpreter still matches
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
        context_ = pcre2_match_context_create(nullptr);
        // Caps the backtracking, so a costly pattern gives up on an entry instead of hanging the
        // query.
        pcre2_set_match_limit(context_, 1'000'000);
    }
    ~Pattern() {
        pcre2_match_context_free(context_);
        pcre2_match_data_free(data_);
        pcre2_code_free(code_);
    }
    // A copy would free the same PCRE2 objects twice.
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // A match anywhere; hitting the match limit counts as no match.
    bool Matches(std::string_view subject) const {
        return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data_,
                           context_) >= 0;
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_data* data_ = nullptr;
    pcre2_match_context* context_ = nullptr;
};

}  // namespace

const std::vector<LogLevel>& LogCache::AllLogLevels() {
    static const std::vector<LogLevel> levels = {LogLevel::Verbose, LogLevel::Debug, LogLevel::Info,
                                                 LogLevel::Warning, LogLevel::Error, LogLevel::Assert};
    return levels;
}

std::vector<LogEntryRef> LogCache::LOGEntries() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // The copy shares the entries but not the list, so later trims or a Clear do not affect the
    // caller.
    return {state.entries.begin(), state.entries.end()};
}

std::size_t LogCache::Count() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.entries.size();
}

std::map<LogLevel, int> LogCache::LogsCount() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::map<LogLevel, int> counts;
    for (std::size_t i = 0; i < kLevels; ++i) {
        if (state.counted[i]) counts.emplace(AllLogLevels()[i], state.counts[i]);
    }
    return counts;
}

bool LogCache::IsEnable() noexcept {
    return GetState().enabled.load(std::memory_order_acquire);
}
void LogCache::SetIsEnable(bool enable) noexcept {
    GetState().enabled.store(enable, std::memory_order_release);
}
int LogCache::MaxCacheSize() noexcept {
    return GetState().maxCacheSize.load(std::memory_order_relaxed);
}
void LogCache::SetMaxCacheSize(int size) noexcept {
    GetState().maxCacheSize.store(size, std::memory_order_relaxed);
}
bool LogCache::IsEditor() noexcept {
    return Foundation::IO::detail::EngineInEditor();
}

Tasks::AtomicEvent<>& LogCache::DataChanged() {
    return GetState().dataChanged;
}

void LogCache::Initialized() {
    State& state = GetState();
    // Only the first caller gets through; later calls change nothing, even if the cache has been
    // disabled since.
    if (state.initialized.exchange(true, std::memory_order_acq_rel)) return;
    SetIsEnable(true);
    Stop();
    Start();
}

void LogCache::Start() {
    if (!Engine::GameEngine::Exists()) return;
    State& state = GetState();
    std::lock_guard lock(state.subscriptionMutex);
    // A nonzero token means a listener is already attached; a second one would record each console
    // line twice.
    if (state.token != 0) return;
    Engine::Console& console = Engine::GameEngine::Get().Console();
    state.token = console.LogMessageReceived().AddListener(
        [](const std::string& message, const std::string& stackTrace, Engine::LogType kind) {
            LogCallback(message, stackTrace, kind);
        });
}

void LogCache::Stop() {
    State& state = GetState();
    std::lock_guard lock(state.subscriptionMutex);
    if (state.token == 0) return;
    // Without a live engine there is no console to detach from, so only the token is forgotten and
    // a later Start can subscribe anew.
    if (Engine::GameEngine::Exists()) Engine::GameEngine::Get().Console().LogMessageReceived().RemoveListener(state.token);
    state.token = 0;
}

void LogCache::LogCallback(std::string_view message, std::string_view stackTrace, Engine::LogType kind) {
    // Tested before the entry is built, so a disabled cache spends nothing on formatting.
    if (!IsEnable()) return;
    const LogLevel level = LevelOfKind(kind);
    auto entry = std::make_shared<LogEntry>();
    entry->level = level;
    entry->datetime = LocalTimeText();
    entry->message = message;
    entry->stacktrace = stackTrace;
    entry->debugLog = true;
    Record(std::move(entry));
}

void LogCache::PushLog(LogEntryRef entry) {
    Record(std::move(entry));
}

void LogCache::PushLog(int priority, std::string_view tag, std::string_view message,
                       const std::shared_ptr<const StackTrace>& stackTrace) {
    if (!IsEnable()) return;
    // Throws for priorities outside 2 to 7, but only while the cache is enabled.
    const LogLevel level = LevelOfPriority(priority);
    auto entry = std::make_shared<LogEntry>();
    entry->level = level;
    entry->tag = tag;
    entry->datetime = LocalTimeText();
    entry->message = message;
    if (stackTrace) {
        entry->stacktrace = stackTrace->LogText();
    } else {
        // No trace was supplied, so the current call stack is captured, which makes this the
        // costlier path.
        entry->stacktrace = Foundation::IO::StackCapture::Capture(IsEditor())->LogText();
    }
    entry->debugLog = false;
    Record(std::move(entry));
}

void LogCache::GetLogEntries(std::vector<LogEntryRef>& output, LogLevel mask, bool isRegex,
                             std::string_view search, bool virtualLog, bool debugLog) {
    output.clear();
    const std::vector<LogEntryRef> snapshot = LOGEntries();  // queried outside the lock
    if (snapshot.empty()) return;
    const bool empty = IsBlank(search);
    std::unique_ptr<Pattern> pattern;
    // An invalid pattern throws here, after output was cleared, so the caller is left with an
    // empty list. With an empty cache the pattern is never compiled and nothing throws.
    if (!empty && isRegex) pattern = std::make_unique<Pattern>(search);
    output.reserve(snapshot.size());
    const auto accepts = [&](const LogEntry& entry) {
        if (empty) return true;
        if (pattern && ((!entry.tag.empty() && pattern->Matches(entry.tag)) || pattern->Matches(entry.message)))
            return true;
        // Also reached in regex mode when the pattern fails: searching for "a+b" still finds that
        // literal text, which the expression itself would not match.
        return (!entry.tag.empty() && entry.tag.find(search) != std::string::npos) ||
               entry.message.find(search) != std::string::npos;
    };
    for (const LogEntryRef& entry : snapshot) {
        // The mask may combine several levels; a zero mask returns nothing.
        if ((static_cast<std::int32_t>(entry->level) & static_cast<std::int32_t>(mask)) == 0) continue;
        // Console lines carry debugLog and need that switch; lines pushed by priority need
        // virtualLog.
        if (!(entry->debugLog ? debugLog : virtualLog)) continue;
        if (accepts(*entry)) output.push_back(entry);
    }
}

// Does not raise dataChanged, so a view has to refresh itself after calling this.
void LogCache::Clear() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
    state.counts.fill(0);
    state.counted.fill(false);
}

void LogCache::ResetForTests() noexcept {
    State& state = GetState();
    // Detached before clearing, so the console listener adds no entries after the reset.
    Stop();
    Clear();
    state.enabled.store(false);
    state.maxCacheSize.store(0);
    state.initialized.store(false);
    state.dataChanged.Clear();
}

}  // namespace Vantor::Box
