#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "Foundation/Archive/RecordFields.h"

namespace Foundation::Archive {

// The table of a record: named after the type, one column per serialised field (base fields first).
// Column types follow the usual SQLite mapping: integers up to 32 bits, bool and enums "integer",
// 64-bit integers (and unsigned 32-bit) "bigint", floating point "float", strings "varchar", byte
// vectors "blob"; an optional is its value's type. Other member types cannot be columns.
//
// A record names its auto-increment primary key with a static member:
//   static constexpr std::string_view SqliteAutoIncrementKey = "id";
// That column is "integer primary key autoincrement not null" and inserts leave it to SQLite.
template <class T>
concept HasAutoIncrementKey = requires {
    { T::SqliteAutoIncrementKey } -> std::convertible_to<std::string_view>;
};

struct SqliteTableMapping {
    struct Column {
        std::string name;
        std::string sqlType;
        bool autoIncrementKey = false;
    };

    std::string tableName;
    std::vector<Column> columns;

    template <RecordFields::Record T>
    static SqliteTableMapping For() {
        SqliteTableMapping mapping;
        mapping.tableName = detail::UnqualifiedName(detail::DemangledName(typeid(T)));
        const T sample{};
        RecordFields::ForEach<T>(sample, [&](std::string_view name, const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            bool key = false;
            if constexpr (HasAutoIncrementKey<T>) key = name == std::string_view(T::SqliteAutoIncrementKey);
            mapping.columns.push_back({std::string(name), key ? std::string("integer") : SqlType<M>(), key});
        });
        return mapping;
    }

    // create table if not exists "T"(
    // "a" integer ,
    // "name" varchar )
    std::string CreateTableSql() const;
    // The declaration of one column, as in the create statement and in "alter table ... add column".
    static std::string Declaration(const Column& column);

private:
    template <class M>
    static std::string SqlType() {
        if constexpr (RecordFields::IsOptional<M>::value) {
            return SqlType<typename M::value_type>();
        } else if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M>) {
            return "integer";
        } else if constexpr (std::is_integral_v<M>) {
            if constexpr (sizeof(M) == 8 || (sizeof(M) == 4 && std::is_unsigned_v<M>)) {
                return "bigint";
            } else {
                return "integer";
            }
        } else if constexpr (std::is_floating_point_v<M>) {
            return "float";
        } else if constexpr (std::is_same_v<M, std::string>) {
            return "varchar";
        } else if constexpr (std::is_same_v<M, std::vector<std::uint8_t>>) {
            return "blob";
        } else {
            throw NotSupportedException("Don't know about " + detail::DemangledName(typeid(M)));
        }
    }
};

}  // namespace Foundation::Archive
