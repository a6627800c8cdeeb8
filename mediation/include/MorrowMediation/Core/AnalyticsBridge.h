#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace MorrowMediation::Core {

// One event parameter: a key with a 64-bit integer, a double or a text.
struct AnalyticsParameter {
    std::string Key;
    std::variant<std::int64_t, double, std::string> Value;

    AnalyticsParameter(std::string key, std::int64_t value) : Key(std::move(key)), Value(value) {}
    AnalyticsParameter(std::string key, double value) : Key(std::move(key)), Value(value) {}
    AnalyticsParameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    AnalyticsParameter(std::string key, const char* value) : Key(std::move(key)), Value(std::string(value)) {}
};

// Where the engine's analytics events go: one sink, which the analysis package (sending through the
// Firebase service only, not sensitive) takes once it is wired in; until then nothing is sent unless a
// host or test installs a sink.
class AnalyticsBridge {
public:
    using Sink = std::function<void(const std::string& name, const std::vector<AnalyticsParameter>& parameters)>;

    // Off the main thread it continues there first; an exception of the sink is written to the
    // console as "Analytic error:" + its text.
    static void Send(const std::string& name, std::vector<AnalyticsParameter> parameters);
    static void SetSink(Sink sink);

    static void ResetForTests();
};

}  // namespace MorrowMediation::Core
