#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// .NET composite formatting (string.Format with the invariant culture): "{index[,alignment][:format]}"
// items, "{{" and "}}" for literal braces.
namespace Support::DotNet {

// System.FormatException: a malformed format text, an index beyond the arguments, or a format that
// the argument's type does not take.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format, a view over the caller's value: it must outlive the call.
// Numbers take the standard numeric formats (D, X, F, N, E, G, P, R) and simple custom ones
// ("0.00", "#,##0", "00%"); texts, characters and booleans ignore the format. Any other type with a
// ToString() member, or a free ToString(value) found by lookup, is written as that text.
class FormatArg {
public:
    enum class Kind { Null, Bool, Signed, Unsigned, Double, Float, Char, Text, Object };

    FormatArg() noexcept : kind_(Kind::Null) {}
    FormatArg(std::nullptr_t) noexcept : kind_(Kind::Null) {}
    FormatArg(bool value) noexcept : kind_(Kind::Bool) { u_ = value ? 1 : 0; }
    FormatArg(char value) noexcept : kind_(Kind::Char) { u_ = static_cast<unsigned char>(value); }
    template <std::signed_integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    FormatArg(T value) noexcept : kind_(Kind::Signed), bits_(sizeof(T) * 8) {
        i_ = value;
    }
    template <std::unsigned_integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    FormatArg(T value) noexcept : kind_(Kind::Unsigned), bits_(sizeof(T) * 8) {
        u_ = value;
    }
    FormatArg(double value) noexcept : kind_(Kind::Double) { d_ = value; }
    FormatArg(float value) noexcept : kind_(Kind::Float) { d_ = value; }
    // A null pointer is a null argument (written as nothing).
    FormatArg(const char* text) noexcept : kind_(text ? Kind::Text : Kind::Null) {
        if (text) text_ = text;
    }
    FormatArg(std::string_view text) noexcept : kind_(Kind::Text) { text_ = text; }
    FormatArg(const std::string& text) noexcept : kind_(Kind::Text) { text_ = text; }

    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
                 (requires(const T& v) { v.ToString(); } || requires(const T& v) { ToString(v); }))
    FormatArg(const T& value) noexcept : kind_(Kind::Object) {
        object_ = &value;
        write_ = [](const void* object, std::string& out) {
            const T& v = *static_cast<const T*>(object);
            if constexpr (requires { v.ToString(); }) {
                out += v.ToString();
            } else {
                out += ToString(v);
            }
        };
    }

    Kind GetKind() const noexcept { return kind_; }

    // Appends the value written with `format` (empty: the general form).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind kind_;
    int bits_ = 64;
    union {
        std::int64_t i_;
        std::uint64_t u_;
        double d_ = 0;
    };
    std::string_view text_;
    const void* object_ = nullptr;
    void (*write_)(const void*, std::string&) = nullptr;
};

// Appends string.Format(CultureInfo.InvariantCulture, format, args) to `out`; raises FormatException
// as .NET does. Alignment pads with blanks to the width counted in UTF-16 units.
void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args);
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace Support::DotNet
