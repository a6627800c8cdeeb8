#pragma once

// The engine's JSON object serialiser.
//
// A struct becomes serialisable by listing its fields once, after the struct, in the same namespace:
//
//   struct Base { int a = 1; };
//   SORVEX_SERIALIZABLE(Base, a)
//
//   enum class Kind { A, B };
//   struct Item { int v = 0; };
//   SORVEX_SERIALIZABLE(Item, v)
//
//   struct Record : Base { std::string name; Kind kind = Kind::B; std::vector<Item> items; int errno_ = 0; };
//   SORVEX_SERIALIZABLE_DERIVED(Record, Base, name, kind, items, (errno_, "errno"))
//
//   JsonUtility::ToJson(record)  ->  {"a":1,"name":"x","kind":1,"items":[{"v":2}],"errno":0}
//
// List the fields in declaration order: that order is the member order of the text. A field written as
// (member, "name") takes a JSON name other than its C++ name (for names C++ cannot spell). Only listed
// fields are read and written; the others keep their defaults, like fields the engine does not serialise.
//
// Other encoders may walk the same list: SorvexJsonFields(Engine::JsonTag<T>{}) (found by argument-
// dependent lookup) gives a tuple of Engine::JsonField {name, member pointer} in list order, and
// SorvexJsonBase(Engine::JsonTag<T>{}) exists for derived types and gives Engine::JsonTag<Base>.
//
// Writing: an object of the serialised fields, base fields first; compact unless prettyPrint (then four
// spaces per level). Member types:
//   bool                       true / false
//   integers (char included)   exact 64-bit numbers; enums as their underlying integer
//   float, double              the shortest digits that read back to the same float or double (0.1f
//                              writes 0.1, not 0.10000000149011612); plain with ".0" on integral values
//                              up to 15 integer digits (5.0, -0.0, 123456.0), plain fractions down to
//                              0.0001, else d.ddde+XX (1e+15, 1.5e-05); NaN and the infinities, which
//                              JSON cannot hold, as the strings "NaN", "Infinity", "-Infinity"
//   std::string                a JSON string: quote, backslash and control characters escaped, the
//                              rest as UTF-8 (an invalid byte is written as U+FFFD)
//   serialisable structs       nested objects
//   std::vector, std::array    arrays
//   std::optional<T>           T, or null when empty
//   anything else              through a specialisation of Engine::JsonAdapter<T>
//
// Reading: members missing from the text keep the value the object already has (the default-constructed
// one for FromJson); unknown members are ignored; of duplicate members the last counts. A member whose
// JSON type does not fit keeps its value too: a string for a number, a fraction or an out-of-range
// number for an integer, a number for a bool. Integral numbers such as 2.0 do fit an integer. null
// reads as the empty value for a string, a vector, an optional and a struct (default-constructed), and
// is a mismatch for numbers and bools. A vector is replaced whole, its elements starting from their
// defaults; a std::array takes as many leading elements as the text has. Numbers also read from the
// strings "NaN", "Infinity" and "-Infinity" into float and double members.
//
// Errors: a text that is not valid JSON raises Engine::JsonException with the parser's message; so does
// valid JSON that is not an object ("JSON must represent an object type."). A text that is empty or only
// white space holds no document: FromJsonNullable gives nullopt, FromJson a default-constructed T and
// FromJsonOverwrite leaves the target alone.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Invalid JSON, or JSON that does not hold an object.
class JsonException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One registered field: its JSON name and the member it maps to.
template <typename Class, typename Member>
struct JsonField {
    std::string_view name;
    Member Class::*member;
};

template <typename Class, typename Member>
constexpr JsonField<Class, Member> JsonFieldOf(std::string_view name, Member Class::*member) {
    return {name, member};
}

// Names a type for the registration functions that the macros define (found by argument-dependent
// lookup in the namespace of T).
template <typename T>
struct JsonTag {
    using type = T;
};

// Specialise for a member type that is neither built in nor registered:
//   static nlohmann::ordered_json Write(const T&);
//   static bool Read(const nlohmann::json&, T&);   // false on a type mismatch: the value stays
template <typename T>
struct JsonAdapter;

namespace JsonDetail {

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

template <typename T>
concept Registered = requires {
    SorvexJsonFields(JsonTag<T>{});
};

template <typename T>
concept Derived = requires {
    SorvexJsonBase(JsonTag<T>{});
};

template <typename T>
concept Adapted = requires(const T& value, const In& json, T& target) {
    { JsonAdapter<T>::Write(value) } -> std::convertible_to<Out>;
    { JsonAdapter<T>::Read(json, target) } -> std::convertible_to<bool>;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
inline constexpr bool kUnsupported = false;

// Deeper input than this is refused instead of recursing without bound (recursive types).
inline constexpr int kMaxDepth = 256;

// Writes JSON text straight from the objects, so that every number is printed with the digits of its
// own type (a tree of doubles would widen floats, and its printer is not always shortest).
class Writer {
public:
    explicit Writer(bool prettyPrint) : pretty_(prettyPrint) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Signed(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void Tree(const Out& json);

    std::string Take() { return std::move(out_); }

private:
    struct Level {
        bool empty = true;
    };
    void BeforeValue();
    void Close(char bracket);
    void NewLine();

    std::string out_;
    std::vector<Level> levels_;
    bool pretty_;
    bool afterKey_ = false;
};

bool ReadFloating(const In& json, double& value);
bool ReadSigned(const In& json, std::int64_t min, std::int64_t max, std::int64_t& value);
bool ReadUnsigned(const In& json, std::uint64_t max, std::uint64_t& value);
[[noreturn]] void TooDeep();

// The parsed object of a text; nullopt when the text holds no document.
std::optional<In> ParseObject(std::string_view text);

template <typename T>
void WriteValue(const T& value, Writer& writer);
template <typename T>
bool ReadValue(const In& json, T& value, int depth);

template <typename T>
void WriteFields(const T& value, Writer& writer) {
    if constexpr (Derived<T>) {
        using Base = typename decltype(SorvexJsonBase(JsonTag<T>{}))::type;
        WriteFields<Base>(static_cast<const Base&>(value), writer);
    }
    std::apply(
        [&](const auto&... field) {
            ((writer.Key(field.name), WriteValue(value.*(field.member), writer)), ...);
        },
        SorvexJsonFields(JsonTag<T>{}));
}

template <typename T>
void ReadFields(const In& object, T& value, int depth) {
    if constexpr (Derived<T>) {
        using Base = typename decltype(SorvexJsonBase(JsonTag<T>{}))::type;
        ReadFields<Base>(object, static_cast<Base&>(value), depth);
    }
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const auto it = object.find(field.name);
                    if (it != object.end()) ReadValue(*it, value.*(field.member), depth + 1);
                }(),
                ...);
        },
        SorvexJsonFields(JsonTag<T>{}));
}

template <typename T>
void WriteValue(const T& value, Writer& writer) {
    if constexpr (Adapted<T>) {
        writer.Tree(JsonAdapter<T>::Write(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), writer);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            writer.Signed(value);
        } else {
            writer.Unsigned(value);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            WriteValue(*value, writer);
        } else {
            writer.Null();
        }
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) WriteValue<typename T::value_type>(element, writer);
        writer.EndArray();
    } else if constexpr (Registered<T>) {
        writer.BeginObject();
        WriteFields(value, writer);
        writer.EndObject();
    } else {
        static_assert(kUnsupported<T>,
                      "not a JSON member type: register it or specialise Engine::JsonAdapter");
    }
}

template <typename T>
bool ReadValue(const In& json, T& value, int depth) {
    if (depth > kMaxDepth) TooDeep();
    if constexpr (Adapted<T>) {
        return JsonAdapter<T>::Read(json, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> underlying{};
        if (!ReadValue(json, underlying, depth)) return false;
        value = static_cast<T>(underlying);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t number = 0;
            if (!ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), number))
                return false;
            value = static_cast<T>(number);
        } else {
            std::uint64_t number = 0;
            if (!ReadUnsigned(json, std::numeric_limits<T>::max(), number)) return false;
            value = static_cast<T>(number);
        }
        return true;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        double number = 0;
        if (!ReadFloating(json, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            value.clear();
            return true;
        }
        if (!json.is_string()) return false;
        value = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(json, inner, depth)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            value.clear();
            return true;
        }
        if (!json.is_array()) return false;
        T elements;
        elements.reserve(json.size());
        for (const auto& item : json) {
            typename T::value_type element{};
            ReadValue(item, element, depth + 1);
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!json.is_array()) return false;
        for (std::size_t i = 0; i < value.size() && i < json.size(); ++i)
            ReadValue(json[i], value[i], depth + 1);
        return true;
    } else if constexpr (Registered<T>) {
        if (json.is_null()) {
            value = T{};
            return true;
        }
        if (!json.is_object()) return false;
        ReadFields(json, value, depth);
        return true;
    } else {
        static_assert(kUnsupported<T>,
                      "not a JSON member type: register it or specialise Engine::JsonAdapter");
    }
}

}  // namespace JsonDetail

class JsonUtility {
public:
    // The JSON text of a registered object.
    template <typename T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        static_assert(JsonDetail::Registered<T>, "ToJson needs a type registered with SORVEX_SERIALIZABLE");
        JsonDetail::Writer writer(prettyPrint);
        JsonDetail::WriteValue(value, writer);
        return writer.Take();
    }

    // A new object read from the text; nullopt when the text holds no document (empty or white space).
    template <typename T>
    static std::optional<T> FromJsonNullable(std::string_view json) {
        static_assert(JsonDetail::Registered<T>, "FromJson needs a type registered with SORVEX_SERIALIZABLE");
        const std::optional<JsonDetail::In> object = JsonDetail::ParseObject(json);
        if (!object) return std::nullopt;
        std::optional<T> value(std::in_place);
        JsonDetail::ReadFields(*object, *value, 0);
        return value;
    }

    // A new object read from the text; a default-constructed one when the text holds no document.
    template <typename T>
    static T FromJson(std::string_view json) {
        std::optional<T> value = FromJsonNullable<T>(json);
        return value ? std::move(*value) : T{};
    }

    // Reads the members present in the text into an existing object.
    template <typename T>
    static void FromJsonOverwrite(std::string_view json, T& target) {
        static_assert(JsonDetail::Registered<T>,
                      "FromJsonOverwrite needs a type registered with SORVEX_SERIALIZABLE");
        const std::optional<JsonDetail::In> object = JsonDetail::ParseObject(json);
        if (object) JsonDetail::ReadFields(*object, target, 0);
    }

    // A deep copy through the JSON form: exactly the serialised fields survive.
    template <typename T>
    static T Clone(const T& value) {
        T copy{};
        FromJsonOverwrite(ToJson(value), copy);
        return copy;
    }
};

}  // namespace Engine

// Registration macros. The helpers below walk a field list of up to 256 entries; an entry is either a
// member name or (member, "json name").
#define SORVEX_JSON_PP_CAT(a, b) SORVEX_JSON_PP_CAT_I(a, b)
#define SORVEX_JSON_PP_CAT_I(a, b) a##b
#define SORVEX_JSON_PP_PROBE(...) ~, 1
#define SORVEX_JSON_PP_SECOND(a, b, ...) b
#define SORVEX_JSON_PP_CHECK(...) SORVEX_JSON_PP_SECOND(__VA_ARGS__, 0, ~)
#define SORVEX_JSON_PP_IS_PAREN(x) SORVEX_JSON_PP_CHECK(SORVEX_JSON_PP_PROBE x)
#define SORVEX_JSON_PP_UNPAREN(...) __VA_ARGS__

#define SORVEX_JSON_FIELD(Type, entry) \
    SORVEX_JSON_PP_CAT(SORVEX_JSON_FIELD_, SORVEX_JSON_PP_IS_PAREN(entry))(Type, entry)
#define SORVEX_JSON_FIELD_0(Type, member) ::Engine::JsonFieldOf(#member, &Type::member)
#define SORVEX_JSON_FIELD_1(Type, entry) SORVEX_JSON_FIELD_NAMED_I(Type, SORVEX_JSON_PP_UNPAREN entry)
#define SORVEX_JSON_FIELD_NAMED_I(...) SORVEX_JSON_FIELD_NAMED(__VA_ARGS__)
#define SORVEX_JSON_FIELD_NAMED(Type, member, name) ::Engine::JsonFieldOf(name, &Type::member)

#define SORVEX_JSON_PP_PARENS ()
#define SORVEX_JSON_PP_EXPAND(...) \
    SORVEX_JSON_PP_EXPAND4(        \
        SORVEX_JSON_PP_EXPAND4(SORVEX_JSON_PP_EXPAND4(SORVEX_JSON_PP_EXPAND4(__VA_ARGS__))))
#define SORVEX_JSON_PP_EXPAND4(...) \
    SORVEX_JSON_PP_EXPAND3(         \
        SORVEX_JSON_PP_EXPAND3(SORVEX_JSON_PP_EXPAND3(SORVEX_JSON_PP_EXPAND3(__VA_ARGS__))))
#define SORVEX_JSON_PP_EXPAND3(...) \
    SORVEX_JSON_PP_EXPAND2(         \
        SORVEX_JSON_PP_EXPAND2(SORVEX_JSON_PP_EXPAND2(SORVEX_JSON_PP_EXPAND2(__VA_ARGS__))))
#define SORVEX_JSON_PP_EXPAND2(...) \
    SORVEX_JSON_PP_EXPAND1(         \
        SORVEX_JSON_PP_EXPAND1(SORVEX_JSON_PP_EXPAND1(SORVEX_JSON_PP_EXPAND1(__VA_ARGS__))))
#define SORVEX_JSON_PP_EXPAND1(...) __VA_ARGS__
#define SORVEX_JSON_PP_FOR_EACH(Type, ...) \
    __VA_OPT__(SORVEX_JSON_PP_EXPAND(SORVEX_JSON_PP_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define SORVEX_JSON_PP_FOR_EACH_STEP(Type, entry, ...) \
    SORVEX_JSON_FIELD(Type, entry)                     \
    __VA_OPT__(, SORVEX_JSON_PP_FOR_EACH_AGAIN SORVEX_JSON_PP_PARENS(Type, __VA_ARGS__))
#define SORVEX_JSON_PP_FOR_EACH_AGAIN() SORVEX_JSON_PP_FOR_EACH_STEP

// Registers Type with the listed fields (declaration order).
#define SORVEX_SERIALIZABLE(Type, ...)                                          \
    [[maybe_unused]] constexpr auto SorvexJsonFields(::Engine::JsonTag<Type>) { \
        return ::std::make_tuple(SORVEX_JSON_PP_FOR_EACH(Type, __VA_ARGS__));   \
    }

// Registers Type, derived from the registered Base, with its own fields; Base's fields come first.
#define SORVEX_SERIALIZABLE_DERIVED(Type, Base, ...)                                             \
    SORVEX_SERIALIZABLE(Type, __VA_ARGS__)                                                       \
    [[maybe_unused]] constexpr ::Engine::JsonTag<Base> SorvexJsonBase(::Engine::JsonTag<Type>) { \
        static_assert(::std::is_base_of_v<Base, Type>, #Type " does not derive from " #Base);    \
        return {};                                                                               \
    }
