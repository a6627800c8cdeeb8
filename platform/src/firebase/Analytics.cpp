/*
 * Checks event, parameter and user property names, and journals both accepted and refused calls.
 * Crashlytics keys and ids go to a second journal without checks. Both classes share one
 * AnalyticsState, which needs no mutex because it holds only atomics and journals that lock
 * themselves. In counting-only mode LogEvent and SetUserProperty raise a counter and return before
 * any name check.
 */
#include "Platform/Firebase/Analytics.h"

#include <atomic>
#include <mutex>

#include "Platform/Firebase/Crashlytics.h"
#include "common/Frame.h"

namespace Platform::Firebase {

namespace {

struct AnalyticsState {
    Platform::Journal journal{"firebase"};
    Platform::Journal crashJournal{"firebase"};
    std::atomic<bool> countingOnly{false};
    std::atomic<std::size_t> counted{0};
};

AnalyticsState& State() {
    static AnalyticsState state;
    static std::once_flag resetOnce;
    // One registration resets both classes, since either may be the first to reach State().
    detail::RegisterResetOnce(resetOnce, [] {
        Analytics::Reset();
        Crashlytics::Reset();
    });
    return state;
}

// Plain ASCII ranges, so the answer does not vary with the locale as std::isalpha can.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Returns the first broken rule as text, or nullopt for an accepted name. The empty test must stay
// first, because front() on an empty view is undefined.
std::optional<std::string> RefusalOfName(std::string_view name, std::size_t maxLength) {
    if (name.empty()) return "empty name";
    // The limit itself is allowed and bytes are counted: with maxLength 40, a name of 40 passes
    // and one of 41 is refused.
    if (name.size() > maxLength) return "longer than " + std::to_string(maxLength) + " characters";
    if (!IsLetter(name.front())) return "does not start with a letter";
    for (char c : name) {
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_') return "character outside [A-Za-z0-9_]";
    }
    for (std::string_view prefix : {"firebase_", "google_", "ga_"}) {
        // substr stops at the end of a short name, so the comparison simply fails there. Case
        // matters: "ga_x" is refused, while "GA_x" and "gate" pass.
        if (name.substr(0, prefix.size()) == prefix) return "reserved prefix " + std::string(prefix);
    }
    return std::nullopt;
}

nlohmann::json ParameterJson(const Parameter& parameter) {
    nlohmann::json out{{"name", parameter.Name}};
    if (const auto* i = std::get_if<std::int64_t>(&parameter.Data)) {
        out["type"] = "long";
        out["value"] = *i;
    } else if (const auto* d = std::get_if<double>(&parameter.Data)) {
        out["type"] = "double";
        out["value"] = *d;
    } else {
        out["type"] = "string";
        out["value"] = std::get<std::string>(parameter.Data);
    }
    return out;
}

}  // namespace

std::optional<std::string> Analytics::RefusalOfEventName(std::string_view name) {
    return RefusalOfName(name, 40);
}

std::optional<std::string> Analytics::RefusalOfUserProperty(std::string_view name,
                                                            const std::optional<std::string>& value) {
    // The name is judged first, so a bad name hides an overlong value. A property without a value
    // skips the length test.
    if (auto refusal = RefusalOfName(name, 24)) return refusal;
    if (value && value->size() > 36) return std::string("value longer than 36 characters");
    return std::nullopt;
}

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    AnalyticsState& state = State();
    if (state.countingOnly.load(std::memory_order_relaxed)) {
        state.counted.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Refusals are journaled under another call name, so Count("LogEvent") covers accepted events
    // only.
    if (auto refusal = RefusalOfEventName(name)) {
        state.journal.Record("LogEventRefused", {{"name", name}, {"reason", *refusal}});
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json dropped = nlohmann::json::array();
    for (const Parameter& parameter : parameters) {
        // A bad name costs only that parameter, not the event: with "level" and "1st", the event
        // is logged with "level" and "1st" is listed under droppedParameters.
        if (RefusalOfName(parameter.Name, 40)) {
            dropped.push_back(parameter.Name);
        } else {
            list.push_back(ParameterJson(parameter));
        }
    }
    nlohmann::json args{{"name", name}, {"parameters", std::move(list)}};
    if (!dropped.empty()) args["droppedParameters"] = std::move(dropped);
    state.journal.Record("LogEvent", std::move(args));
}

void Analytics::SetUserProperty(std::string_view name, std::optional<std::string> value) {
    AnalyticsState& state = State();
    if (state.countingOnly.load(std::memory_order_relaxed)) {
        state.counted.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (auto refusal = RefusalOfUserProperty(name, value)) {
        state.journal.Record("SetUserPropertyRefused", {{"name", name}, {"reason", *refusal}});
        return;
    }
    // Null records a property set without a value, distinct from an empty string.
    nlohmann::json shown = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    state.journal.Record("SetUserProperty", {{"name", name}, {"value", std::move(shown)}});
}

void Analytics::SetCountingOnly(bool countingOnly) noexcept {
    State().countingOnly.store(countingOnly, std::memory_order_relaxed);
}

std::size_t Analytics::CountedCalls() noexcept {
    return State().counted.load(std::memory_order_relaxed);
}

Platform::Journal& Analytics::Journal() {
    return State().journal;
}

void Analytics::Reset() {
    AnalyticsState& state = State();
    state.journal.Clear();
    state.countingOnly.store(false, std::memory_order_relaxed);
    state.counted.store(0, std::memory_order_relaxed);
}

void Crashlytics::SetCustomKey(std::string_view key, std::string_view value) {
    State().crashJournal.Record("SetCustomKey", {{"key", key}, {"value", value}});
}

void Crashlytics::SetUserId(std::string_view id) {
    State().crashJournal.Record("SetUserId", {{"id", id}});
}

Platform::Journal& Crashlytics::Journal() {
    return State().crashJournal;
}

void Crashlytics::Reset() {
    State().crashJournal.Clear();
}

}  // namespace Platform::Firebase
