#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/JsonUtility.h"
#include "Foundation/GameServices/ILogger.h"

namespace Sorvex::Extension::detail {

inline void LogLine(Foundation::GameServices::ILogger* logger, Foundation::GameServices::LogLevel level,
                    std::string_view text) {
    if (logger != nullptr && logger->IsLoggable(level)) logger->Log(text, level);
}

// Builds the line only when it would be written.
template <class Make>
void LogLazy(Foundation::GameServices::ILogger* logger, Foundation::GameServices::LogLevel level, Make&& make) {
    if (logger != nullptr && logger->IsLoggable(level)) logger->Log(make(), level);
}

// A JSON array of registered objects, read member by member (missing members keep their defaults).
// `each` sees every element's JSON beside the object read from it. Throws on a text that is no array
// of objects.
template <class T>
std::vector<T> ParseObjectArray(std::string_view text,
                                const std::function<void(const nlohmann::json&, T&)>& each = {}) {
    const nlohmann::json array = nlohmann::json::parse(text);
    if (!array.is_array()) throw Engine::JsonException("JSON must represent an array of objects.");
    std::vector<T> out;
    out.reserve(array.size());
    for (const nlohmann::json& element : array) {
        if (!element.is_object()) throw Engine::JsonException("JSON must represent an array of objects.");
        T value = Engine::JsonUtility::FromJson<T>(element.dump());
        if (each) each(element, value);
        out.push_back(std::move(value));
    }
    return out;
}

}  // namespace Sorvex::Extension::detail

#include <cstdint>
#include <optional>

#include "Sorvex/Analysis/UserValue/RecordTime.h"

namespace Sorvex::Extension::detail {

// A new record set starting now, its start already in text form.
template <class Set>
Set NewRecordSet() {
    Set set;
    set.StartDateTimeString = RecordTime::Format(set.StartDateTime);
    return set;
}

// After reading: the start time back from its text; a text that does not read keeps the time the set
// was made (this launch), with an Error line.
template <class Set>
void ReadStartTime(Set& set, Foundation::GameServices::ILogger* logger) {
    if (const std::optional<std::int64_t> start = RecordTime::Parse(set.StartDateTimeString)) {
        set.StartDateTime = *start;
        return;
    }
    LogLine(logger, Foundation::GameServices::LogLevel::Error,
            "StartDateTimeString cannot be read, counting from now: \"" + set.StartDateTimeString + "\"");
}

}  // namespace Sorvex::Extension::detail
