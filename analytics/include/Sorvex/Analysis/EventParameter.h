#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "Sorvex/Analysis/FormatDecimal.h"

namespace Platform::Firebase {
struct Parameter;
}

namespace Sorvex::Analysis {

namespace detail {
template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace detail

// One analytics parameter: a key with a 64-bit integer, a double or a text. The constructors and the
// pair conversion produce only those three; a value set directly may also be a bool (or absent), which
// the Firebase conversion reports as unsupported.
struct EventParameter {
    using Boxed = std::variant<std::monostate, std::int64_t, double, std::string, bool>;

    std::string Key;
    Boxed Value;

    EventParameter() = default;
    EventParameter(std::string key, std::int64_t value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, double value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    // An absent text is stored as "null".
    EventParameter(std::string key, std::optional<std::string> value)
        : Key(std::move(key)), Value(value ? std::move(*value) : std::string("null")) {}
    EventParameter(std::string key, const char* value)
        : Key(std::move(key)), Value(value != nullptr ? std::string(value) : std::string("null")) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t>)
    EventParameter(std::string key, I value) : EventParameter(std::move(key), static_cast<std::int64_t>(value)) {}
    EventParameter(std::string key, float value) : EventParameter(std::move(key), static_cast<double>(value)) {}

    // The conversion from a loosely typed (key, value) pair.
    template <class T>
    EventParameter(const std::pair<std::string, T>& pair) : EventParameter(FromObject(pair.first, pair.second)) {}
    template <class T>
    EventParameter(const std::pair<const char*, T>& pair) : EventParameter(FromObject(pair.first, pair.second)) {}

    // The pair rules: absent -> "null"; 32/64-bit integers -> Int64; single/double -> Double (a single
    // widened); text unchanged; FormatDecimal -> its text or "null"; anything else -> its own text form.
    template <class T>
    static EventParameter FromObject(std::string key, const T& value);

    // "Int64", "Double", "String", "Boolean", or "None" for an absent value.
    std::string_view TypeName() const noexcept;
    // The value as String.Format writes it ("" when absent).
    std::string ValueText() const;
    // "{key}({type}): {value}".
    std::string ToString() const;

    // The Firebase Analytics parameter. A value of another kind gets the console warning
    // "Firebase.Analytics.Parameter 遇到了预期外的参数 => {key}:{value}" and becomes "Unsupported".
    ::Platform::Firebase::Parameter ToFirebaseParameter() const;
};

template <class T>
EventParameter EventParameter::FromObject(std::string key, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::monostate> ||
                  std::is_same_v<V, std::nullopt_t>) {
        return EventParameter(std::move(key), std::string("null"));
    } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t> ||
                         std::is_same_v<V, long long> || std::is_same_v<V, long>) {
        return EventParameter(std::move(key), static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        return EventParameter(std::move(key), static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        return EventParameter(std::move(key), std::string(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return EventParameter(std::move(key), static_cast<const char*>(value));
    } else if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
        return EventParameter(std::move(key), std::string(value));
    } else if constexpr (std::is_same_v<V, FormatDecimal>) {
        return EventParameter(std::move(key), value.Text);
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (!value.has_value()) return EventParameter(std::move(key), std::string("null"));
        return FromObject(std::move(key), *value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return EventParameter(std::move(key), std::string(value ? "True" : "False"));
    } else if constexpr (std::is_integral_v<V>) {
        return EventParameter(std::move(key), std::to_string(value));  // other integers: their text
    } else if constexpr (detail::HasToString<V>) {
        return EventParameter(std::move(key), std::string(value.ToString()));
    } else {
        static_assert(detail::HasToString<V>, "the value needs a text form (a ToString() member)");
    }
}

}  // namespace Sorvex::Analysis
