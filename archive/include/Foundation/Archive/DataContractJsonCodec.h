/*
 * Converts records to and from compact JSON text by recursing over the member type at compile
 * time. Write appends to a single string through WriteValue, while Read first parses the whole
 * text into a document and then lets ReadValue fill a default-built value from it. The two walk
 * the same list of type branches, so a type added to one needs its counterpart in the other.
 * Errors leave as exceptions, and the codec keeps no state between calls.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "Foundation/Archive/RecordFields.h"
#include "Foundation/Archive/TextNumbers.h"

namespace Foundation::Archive {

// A data-contract JSON document that cannot be read as the expected value.
class DataContractJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data-contract JSON shape (".xjson"), written with nlohmann's string escaping: a compact object
// with each class's fields in ordinal order of their names (base class first), bool as true/false,
// integers and enums as numbers, floating point as the shortest round-trip text of its own type (the
// non-finite values as the strings "NaN", "Infinity", "-Infinity"), an empty optional and an absent
// root as null. Reading matches members by name (any order); unknown members are skipped, missing ones
// keep their defaults, and a member of the wrong JSON type fails the read.
class DataContractJsonCodec {
public:
    template <RecordFields::Record T>
    static std::string Write(const std::optional<T>& value) {
        std::string out;
        if (value) {
            WriteValue(out, *value);
        } else {
            // A missing root survives the round trip: nullopt becomes null here, and Read turns a
            // null root back into nullopt.
            out = "null";
        }
        return out;
    }

    template <RecordFields::Record T>
    static std::optional<T> Read(std::string_view text) {
        nlohmann::json document = Parse(text);
        if (document.is_null()) return std::nullopt;
        if (!document.is_object()) throw DataContractJsonError("The root of the document is not an object.");
        // The value starts with T's defaults because ReadValue assigns only the members it finds.
        // It is local, so when a later member throws, the caller never sees a half-filled record.
        std::optional<T> value(std::in_place);
        ReadValue(document, *value, "root", 0);
        return value;
    }

private:
    static nlohmann::json Parse(std::string_view text);
    static void AppendString(std::string& out, std::string_view text);
    // ReadValue relies on this not returning: the lines after a failed check would otherwise store
    // an out-of-range number or dereference an empty optional.
    [[noreturn]] static void Mismatch(std::string_view member, const char* expected);

    template <class M>
    static void WriteValue(std::string& out, const M& value) {
        // bool and floating point also satisfy is_arithmetic_v, so both must be tested before the
        // general number branch.
        if constexpr (std::is_same_v<M, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<M>) {
            // Recurses with the underlying integer, so an enumerator equal to 2 is written as 2
            // and renaming it does not affect stored files.
            WriteValue(out, static_cast<std::underlying_type_t<M>>(value));
        } else if constexpr (std::is_floating_point_v<M>) {
            if (std::isfinite(value)) {
                out += TextNumbers::Format(value);
            } else {
                // JSON has no literal for NaN or the infinities, so their names are written as
                // quoted strings, which ReadValue accepts for floating point members.
                AppendString(out, TextNumbers::Format(value, TextNumbers::kJsonNames));
            }
        } else if constexpr (std::is_arithmetic_v<M>) {
            out += TextNumbers::Format(value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            AppendString(out, value);
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            if (value) {
                WriteValue(out, *value);
            } else {
                out += "null";
            }
        } else if constexpr (RecordFields::IsVector<M>::value || RecordFields::IsArray<M>::value) {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                if constexpr (std::is_same_v<typename M::value_type, bool>) {
                    // Iterating a vector<bool> may yield a proxy object instead of a bool; the
                    // cast makes the recursion pick the bool branch.
                    WriteValue(out, static_cast<bool>(item));
                } else {
                    WriteValue(out, item);
                }
            }
            out += ']';
        } else if constexpr (RecordFields::Record<M>) {
            out += '{';
            bool first = true;
            // An empty optional still gets its name: a record with a = 1 and an empty optional b
            // becomes {"a":1,"b":null}.
            RecordFields::ForEachOrdered<M>(value, [&](std::string_view name, const auto& member) {
                if (!first) out += ',';
                first = false;
                AppendString(out, name);
                out += ':';
                WriteValue(out, member);
            });
            out += '}';
        } else {
            // The condition depends on M, so it fails only when this branch is instantiated for an
            // unsupported type.
            static_assert(RecordFields::kUnsupported<M>, "not a data-contract JSON member type");
        }
    }

    template <class M>
    static void ReadValue(const nlohmann::json& json, M& value, std::string_view member, int depth) {
        // Depth grows by one for each array element or record field, while enums and optionals
        // pass it on unchanged because they add no nesting to the document.
        if (depth > RecordFields::kMaxDepth) RecordFields::TooDeep();
        if constexpr (std::is_same_v<M, bool>) {
            if (!json.is_boolean()) Mismatch(member, "Boolean");
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> underlying{};
            ReadValue(json, underlying, member, depth);
            // Only the range of the underlying type is checked, so a number that matches no
            // enumerator is still stored.
            value = static_cast<M>(underlying);
        } else if constexpr (std::is_floating_point_v<M>) {
            if (json.is_number()) {
                value = static_cast<M>(json.get<double>());
            } else if (json.is_string()) {
                std::optional<M> number =
                    TextNumbers::Parse<M>(json.get_ref<const std::string&>(), TextNumbers::kJsonNames);
                if (!number) Mismatch(member, "floating point number");
                value = *number;
            } else {
                Mismatch(member, "floating point number");
            }
        } else if constexpr (std::is_integral_v<M>) {
            // The parser keeps non-negative integers as unsigned, so this branch comes first and
            // covers values above the int64 maximum. For an 8-bit signed member, 127 passes and
            // 128 fails.
            if (json.is_number_unsigned()) {
                const auto number = json.get<std::uint64_t>();
                if (number > static_cast<std::uint64_t>(std::numeric_limits<M>::max()))
                    Mismatch(member, "integer in range");
                value = static_cast<M>(number);
            } else if (json.is_number_integer()) {
                // Negative integers arrive here: -129 fails for an 8-bit signed member, and -1
                // fails for any unsigned one.
                const auto number = json.get<std::int64_t>();
                if constexpr (std::is_signed_v<M>) {
                    if (number < std::numeric_limits<M>::min() || number > std::numeric_limits<M>::max()) {
                        Mismatch(member, "integer in range");
                    }
                } else {
                    if (number < 0) Mismatch(member, "integer in range");
                }
                value = static_cast<M>(number);
            } else {
                // A number written with a fraction or exponent, such as 1.0, is floating point to
                // the parser and is refused even when its value is whole.
                Mismatch(member, "integer");
            }
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (json.is_null()) {
                value.clear();
            } else if (json.is_string()) {
                value = json.get_ref<const std::string&>();
            } else {
                Mismatch(member, "String");
            }
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                // The inner value is read aside and moved in only on success, so a throw leaves
                // the optional as it was.
                typename M::value_type inner{};
                ReadValue(json, inner, member, depth);
                value = std::move(inner);
            }
        } else if constexpr (RecordFields::IsVector<M>::value || RecordFields::IsArray<M>::value) {
            // Null stands for an empty vector, but a fixed-size array has no empty form, so null
            // fails the check below.
            if (RecordFields::IsVector<M>::value && json.is_null()) {
                value = M{};
                return;
            }
            if (!json.is_array()) Mismatch(member, "array");
            // A vector starts empty, so the document replaces its default items instead of adding
            // to them. A fixed array starts as a copy, so a short document keeps the tail:
            // defaults 1, 2, 3 read from [9] give 9, 2, 3.
            M items = [&] {
                if constexpr (RecordFields::IsVector<M>::value) {
                    return M{};
                } else {
                    return value;
                }
            }();
            std::size_t index = 0;
            for (const auto& element : json) {
                typename M::value_type item{};
                // Elements carry the name of the containing member, so an error names the array
                // and not the position. Extra elements for a fixed array are still read, and can
                // fail, before being dropped.
                ReadValue(element, item, member, depth + 1);
                if constexpr (RecordFields::IsVector<M>::value) {
                    items.push_back(std::move(item));
                } else if (index < items.size()) {
                    items[index] = std::move(item);
                }
                ++index;
            }
            value = std::move(items);
        } else if constexpr (RecordFields::Record<M>) {
            if (json.is_null()) {
                // An explicit null resets the nested record to its defaults, whereas a member
                // missing from the document leaves the field untouched.
                value = M{};
                return;
            }
            if (!json.is_object()) Mismatch(member, "object");
            RecordFields::ForEach<M>(value, [&](std::string_view name, auto& field) {
                const auto it = json.find(std::string(name));
                if (it != json.end()) ReadValue(*it, field, name, depth + 1);
            });
        } else {
            static_assert(RecordFields::kUnsupported<M>, "not a data-contract JSON member type");
        }
    }
};

}  // namespace Foundation::Archive
