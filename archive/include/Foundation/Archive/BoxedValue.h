#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Foundation::Archive {

// A text or byte-array value that may be missing (a null reference in the stored model).
using Text = std::optional<std::string>;
using Bytes = std::optional<std::vector<uint8_t>>;

// The value of one preference entry, whatever its type. Empty means missing; a missing text or
// byte array boxes to the same missing value, so equality and hash cannot tell them apart.
class BoxedValue {
public:
    using Variant = std::variant<std::monostate, bool, int32_t, float, int64_t, double, std::string,
                                 std::vector<uint8_t>>;

    template <typename T>
    static constexpr bool IsStored =
        std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, int64_t> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
        std::is_same_v<T, std::vector<uint8_t>>;

    BoxedValue() = default;

    // Only the exact stored types convert, so a literal never lands in the wrong alternative.
    template <typename T>
    requires IsStored<std::remove_cvref_t<T>> BoxedValue(T&& value) : value_(std::forward<T>(value)) {}
    BoxedValue(const char* text) : value_(std::string(text)) {}
    BoxedValue(std::string_view text) : value_(std::string(text)) {}
    BoxedValue(const Text& text) {
        if (text) value_ = *text;
    }
    BoxedValue(Text&& text) {
        if (text) value_ = std::move(*text);
    }
    BoxedValue(const Bytes& bytes) {
        if (bytes) value_ = *bytes;
    }
    BoxedValue(Bytes&& bytes) {
        if (bytes) value_ = std::move(*bytes);
    }

    bool HasValue() const { return !std::holds_alternative<std::monostate>(value_); }

    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }

    template <typename T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }

    // Unboxes as one of the seven value types (Text and Bytes included: missing unboxes to
    // nullopt). Fails with std::invalid_argument when the box holds another type.
    template <typename T>
    T As() const;

    const Variant& Get() const { return value_; }

    // Boxed-object equality: same type and same value; NaN equals NaN and 0.0 equals -0.0, as
    // the hash below assumes. Two missing values are equal.
    friend bool operator==(const BoxedValue& a, const BoxedValue& b);

    // 32-bit hash consistent with ==; 0 for a missing value.
    int32_t GetHashCode() const;

private:
    Variant value_;
};

[[noreturn]] void ThrowInvalidCast();

template <typename T>
T BoxedValue::As() const {
    if constexpr (std::is_same_v<T, Text>) {
        if (!HasValue()) return std::nullopt;
        if (auto* text = TryGet<std::string>()) return *text;
    } else if constexpr (std::is_same_v<T, Bytes>) {
        if (!HasValue()) return std::nullopt;
        if (auto* bytes = TryGet<std::vector<uint8_t>>()) return *bytes;
    } else {
        static_assert(IsStored<T>, "not a preference value type");
        if (auto* value = TryGet<T>()) return *value;
    }
    ThrowInvalidCast();
}

}  // namespace Foundation::Archive
