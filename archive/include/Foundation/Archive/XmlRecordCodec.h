#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/RecordFields.h"
#include "Foundation/Archive/TextNumbers.h"

namespace Foundation::Archive {

// An XML document that cannot be read as the expected value.
class XmlFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The two XML shapes the object archives write, both with pugixml:
//  - Serializer (".xml"): an XML declaration, the root element named after the type with the
//    XML-Schema-instance namespaces, one element per field in declaration order (base fields first),
//    indented; unknown elements and attributes are reported to the handlers and skipped;
//  - DataContract (".xxml"): no declaration, the root in the data-contract namespace of the type's
//    namespace, each class's fields in ordinal order of their names (base class first), unindented;
//    unknown elements are skipped silently.
// Values: bool as true/false, integers and enums as decimal numbers, floating point as the shortest
// round-trip text (NaN, INF, -INF), strings as text, an empty optional (or an absent root) as an
// element with nil="true", vectors and arrays as one child element per item named after the item type
// ("int", "string", the record's name...), nested records as nested elements.
class XmlRecordCodec {
public:
    enum class Style { Serializer, DataContract };

    struct Handlers {
        std::function<void(const std::string& name, const std::string& text)> unknownNode;
        std::function<void(const std::string& name, const std::string& value)> unknownAttribute;
    };

    // An XML-safe name for the type: its unqualified name, other characters than letters, digits,
    // '_', '-' and '.' replaced by '_'.
    static std::string ElementName(const std::type_info& type);
    static std::string NamespaceOf(const std::type_info& type);

    template <RecordFields::Record T>
    static std::string Write(const std::optional<T>& value, Style style) {
        pugi::xml_document document;
        pugi::xml_node root = BeginRoot(document, ElementName(typeid(T)), NamespaceOf(typeid(T)), style);
        if (value) {
            WriteFields<T>(root, *value, style);
        } else {
            root.append_attribute(NilAttribute(style)) = "true";
        }
        return Finish(document, style);
    }

    // Throws XmlFormatError with the reason when the text is not a T of this shape.
    template <RecordFields::Record T>
    static std::optional<T> Read(std::string_view text, Style style, const Handlers& handlers) {
        pugi::xml_document document;
        pugi::xml_node root =
            ParseRoot(document, text, ElementName(typeid(T)), NamespaceOf(typeid(T)), style);
        if (IsNil(root, style)) return std::nullopt;
        std::optional<T> value(std::in_place);
        ReadRecord<T>(root, *value, style, handlers, 0);
        return value;
    }

private:
    static pugi::xml_node BeginRoot(pugi::xml_document& document, const std::string& name,
                                    const std::string& ns, Style style);
    static std::string Finish(const pugi::xml_document& document, Style style);
    static pugi::xml_node ParseRoot(pugi::xml_document& document, std::string_view text,
                                    const std::string& name, const std::string& ns, Style style);
    static const char* NilAttribute(Style style);
    static bool IsNil(const pugi::xml_node& node, Style style);
    // Reports attributes other than namespace declarations and the schema-instance ones.
    static void CheckAttributes(const pugi::xml_node& node, Style style, const Handlers& handlers);
    static void Unknown(const pugi::xml_node& node, Style style, const Handlers& handlers);
    static std::string Text(const pugi::xml_node& node);
    [[noreturn]] static void BadValue(const pugi::xml_node& node, const char* typeName);

    template <class M>
    static std::string ItemName() {
        using V = std::remove_cv_t<M>;
        if constexpr (std::is_same_v<V, bool>)
            return "boolean";
        else if constexpr (std::is_same_v<V, std::int8_t>)
            return "byte";
        else if constexpr (std::is_same_v<V, std::uint8_t>)
            return "unsignedByte";
        else if constexpr (std::is_same_v<V, std::int16_t>)
            return "short";
        else if constexpr (std::is_same_v<V, std::uint16_t>)
            return "unsignedShort";
        else if constexpr (std::is_same_v<V, std::int32_t>)
            return "int";
        else if constexpr (std::is_same_v<V, std::uint32_t>)
            return "unsignedInt";
        else if constexpr (std::is_same_v<V, std::int64_t>)
            return "long";
        else if constexpr (std::is_same_v<V, std::uint64_t>)
            return "unsignedLong";
        else if constexpr (std::is_same_v<V, float>)
            return "float";
        else if constexpr (std::is_same_v<V, double>)
            return "double";
        else if constexpr (std::is_same_v<V, std::string>)
            return "string";
        else if constexpr (RecordFields::IsOptional<V>::value)
            return ItemName<typename V::value_type>();
        else if constexpr (RecordFields::IsVector<V>::value || RecordFields::IsArray<V>::value)
            return "ArrayOf" + ItemName<typename V::value_type>();
        else
            return ElementName(typeid(V));
    }

    template <RecordFields::Record T>
    static void WriteFields(pugi::xml_node node, const T& value, Style style) {
        auto write = [&](std::string_view name, const auto& member) {
            WriteValue(node.append_child(std::string(name).c_str()), member, style);
        };
        if (style == Style::DataContract) {
            RecordFields::ForEachOrdered<T>(value, write);
        } else {
            RecordFields::ForEach<T>(value, write);
        }
    }

    template <class M>
    static void WriteValue(pugi::xml_node node, const M& value, Style style) {
        if constexpr (std::is_same_v<M, bool>) {
            node.text() = value ? "true" : "false";
        } else if constexpr (std::is_enum_v<M>) {
            WriteValue(node, static_cast<std::underlying_type_t<M>>(value), style);
        } else if constexpr (std::is_arithmetic_v<M>) {
            node.text() = TextNumbers::Format(value).c_str();
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!value.empty()) node.text() = value.c_str();
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            if (value) {
                WriteValue(node, *value, style);
            } else {
                node.append_attribute(NilAttribute(style)) = "true";
            }
        } else if constexpr (RecordFields::IsVector<M>::value || RecordFields::IsArray<M>::value) {
            using Item = typename M::value_type;
            const std::string itemName = ItemName<Item>();
            for (const auto& item : value) {
                if constexpr (std::is_same_v<Item, bool>) {
                    WriteValue(node.append_child(itemName.c_str()), static_cast<bool>(item), style);
                } else {
                    WriteValue(node.append_child(itemName.c_str()), item, style);
                }
            }
        } else if constexpr (RecordFields::Record<M>) {
            WriteFields<M>(node, value, style);
        } else {
            static_assert(RecordFields::kUnsupported<M>, "not an XML member type");
        }
    }

    template <RecordFields::Record T>
    static void ReadRecord(const pugi::xml_node& node, T& value, Style style, const Handlers& handlers,
                           int depth) {
        if (depth > RecordFields::kMaxDepth) RecordFields::TooDeep();
        CheckAttributes(node, style, handlers);
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const bool known = RecordFields::Find<T>(value, child.name(), [&](auto& member) {
                ReadValue(child, member, style, handlers, depth + 1);
            });
            if (!known) Unknown(child, style, handlers);
        }
    }

    template <class M>
    static void ReadValue(const pugi::xml_node& node, M& value, Style style, const Handlers& handlers,
                          int depth) {
        if (depth > RecordFields::kMaxDepth) RecordFields::TooDeep();
        if constexpr (RecordFields::IsOptional<M>::value) {
            if (IsNil(node, style)) {
                value.reset();
                return;
            }
            typename M::value_type inner{};
            ReadValue(node, inner, style, handlers, depth);
            value = std::move(inner);
            return;
        } else if constexpr (RecordFields::Record<M>) {
            if (IsNil(node, style)) {
                value = M{};
                return;
            }
            ReadRecord<M>(node, value, style, handlers, depth);
            return;
        } else {
            CheckAttributes(node, style, handlers);
            ReadLeaf(node, value, style, handlers, depth);
        }
    }

    // A value that is neither an optional nor a record.
    template <class M>
    static void ReadLeaf(const pugi::xml_node& node, M& value, Style style, const Handlers& handlers,
                         int depth) {
        if constexpr (std::is_same_v<M, bool>) {
            const std::string text = Text(node);
            if (text == "true" || text == "1") {
                value = true;
            } else if (text == "false" || text == "0") {
                value = false;
            } else {
                BadValue(node, "Boolean");
            }
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> underlying{};
            ReadValue(node, underlying, style, handlers, depth);
            value = static_cast<M>(underlying);
        } else if constexpr (std::is_arithmetic_v<M>) {
            std::optional<M> number = TextNumbers::Parse<M>(Text(node));
            if (!number) BadValue(node, "number");
            value = *number;
        } else if constexpr (std::is_same_v<M, std::string>) {
            value = node.child_value();
        } else if constexpr (RecordFields::IsVector<M>::value || RecordFields::IsArray<M>::value) {
            using Item = typename M::value_type;
            const std::string itemName = ItemName<Item>();
            // A vector is replaced whole; an array keeps the values the text does not reach.
            M items = [&] {
                if constexpr (RecordFields::IsVector<M>::value) {
                    return M{};
                } else {
                    return value;
                }
            }();
            std::size_t count = 0;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                if (itemName != child.name()) {
                    Unknown(child, style, handlers);
                    continue;
                }
                Item item{};
                ReadValue(child, item, style, handlers, depth + 1);
                if constexpr (RecordFields::IsVector<M>::value) {
                    items.push_back(std::move(item));
                } else if (count < items.size()) {
                    items[count] = std::move(item);
                }
                ++count;
            }
            value = std::move(items);
        } else {
            static_assert(RecordFields::kUnsupported<M>, "not an XML member type");
        }
    }
};

}  // namespace Foundation::Archive
