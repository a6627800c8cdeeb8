#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Foundation/Archive/IAsyncDBConnection.h"
#include "Foundation/Archive/SqlValue.h"
#include "Foundation/Archive/SqliteTableMapping.h"
#include "Tasks/Executor.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

// An asynchronous connection to a database file through SQLiteCpp: statements run one at a time on the
// default executor. The database is opened (and created) by the first statement.
class AsyncDBConnectionImpl final : public IAsyncDBConnection {
public:
    explicit AsyncDBConnectionImpl(std::string databasePath);
    ~AsyncDBConnectionImpl() override;

    // Creates the table of T when it does not exist, and adds the columns an existing table lacks.
    template <RecordFields::Record T>
    Tasks::Task<> CreateTableAsync() {
        // The mapping is made on the calling thread: an unsupported member type fails the task here.
        SqliteTableMapping mapping = SqliteTableMapping::For<T>();
        co_await CreateTable(std::move(mapping));
    }

    // Inserts one record (its auto-increment key left to SQLite); yields the rows inserted (1).
    template <RecordFields::Record T>
    Tasks::Task<int> InsertAsync(const T& record) {
        SqliteTableMapping mapping = SqliteTableMapping::For<T>();
        std::vector<std::vector<SqlValue>> rows;
        rows.push_back(Values<T>(record));
        return Insert(std::move(mapping), std::move(rows));
    }

    // Inserts every record in one transaction: all or none. Yields the rows inserted.
    template <RecordFields::Record T>
    Tasks::Task<int> InsertAllAsync(const std::vector<T>& records) {
        SqliteTableMapping mapping = SqliteTableMapping::For<T>();
        std::vector<std::vector<SqlValue>> rows;
        rows.reserve(records.size());
        for (const T& record : records) rows.push_back(Values<T>(record));
        return Insert(std::move(mapping), std::move(rows));
    }

    // Runs a statement and maps each row onto a T: a column sets the field of its name (compared
    // without regard to case); other columns are ignored, missing fields keep their defaults.
    template <RecordFields::Record T>
    Tasks::Task<std::vector<T>> QueryAsync(std::string sql) {
        return Tasks::Run([connection = _connection, sql = std::move(sql)] {
            const SqlRows result = QueryRows(*connection, sql);
            // Each column's field is found once per query, not once per row.
            std::vector<int> fields;
            fields.reserve(result.columns.size());
            for (const std::string& column : result.columns) fields.push_back(FieldIndex<T>(column));
            std::vector<T> records;
            records.reserve(result.rows.size());
            for (const std::vector<SqlValue>& row : result.rows) records.push_back(FromRow<T>(fields, row));
            return records;
        });
    }

    class Connection;

private:
    Tasks::Task<> CreateTable(SqliteTableMapping mapping);
    Tasks::Task<int> Insert(SqliteTableMapping mapping, std::vector<std::vector<SqlValue>> rows);
    static SqlRows QueryRows(Connection& connection, const std::string& sql);
    static bool SameName(std::string_view a, std::string_view b) noexcept;

    template <class M>
    static SqlValue ToValue(const M& member) {
        if constexpr (RecordFields::IsOptional<M>::value) {
            return member ? ToValue(*member) : SqlValue{};
        } else if constexpr (std::is_same_v<M, bool>) {
            return SqlValue{static_cast<std::int64_t>(member ? 1 : 0)};
        } else if constexpr (std::is_enum_v<M>) {
            return SqlValue{static_cast<std::int64_t>(member)};
        } else if constexpr (std::is_integral_v<M>) {
            return SqlValue{static_cast<std::int64_t>(member)};
        } else if constexpr (std::is_floating_point_v<M>) {
            return SqlValue{static_cast<double>(member)};
        } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::uint8_t>>) {
            return SqlValue{member};
        } else {
            return SqlValue{};  // the mapping refuses such members before a value is needed
        }
    }

    template <class M>
    static void FromValue(const SqlValue& value, M& member) {
        if constexpr (RecordFields::IsOptional<M>::value) {
            if (std::holds_alternative<std::monostate>(value)) {
                member.reset();
            } else {
                typename M::value_type inner{};
                FromValue(value, inner);
                member = std::move(inner);
            }
        } else if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M> || std::is_integral_v<M>) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                if constexpr (std::is_same_v<M, bool>) {
                    member = *number != 0;
                } else {
                    member = static_cast<M>(*number);
                }
            } else if (const auto* real = std::get_if<double>(&value)) {
                member = static_cast<M>(static_cast<std::int64_t>(*real));
            }
        } else if constexpr (std::is_floating_point_v<M>) {
            if (const auto* real = std::get_if<double>(&value)) {
                member = static_cast<M>(*real);
            } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
                member = static_cast<M>(*number);
            }
        } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::uint8_t>>) {
            if (const auto* held = std::get_if<M>(&value)) {
                member = *held;
            } else if (std::holds_alternative<std::monostate>(value)) {
                member = M{};
            }
        }
    }

    // The values of the columns the mapping inserts, in column order.
    template <class T>
    static std::vector<SqlValue> Values(const T& record) {
        std::vector<SqlValue> values;
        RecordFields::ForEach<T>(record, [&](std::string_view name, const auto& member) {
            if constexpr (HasAutoIncrementKey<T>) {
                if (name == std::string_view(T::SqliteAutoIncrementKey)) return;
            }
            values.push_back(ToValue(member));
        });
        return values;
    }

    // The position of the field named like the column (any letter case), or -1.
    template <class T>
    static int FieldIndex(std::string_view column) {
        int index = 0;
        int found = -1;
        const T sample{};
        RecordFields::ForEach<T>(sample, [&](std::string_view name, const auto&) {
            if (found < 0 && SameName(name, column)) found = index;
            ++index;
        });
        return found;
    }

    template <class T>
    static T FromRow(const std::vector<int>& fields, const std::vector<SqlValue>& row) {
        T record{};
        int index = 0;
        RecordFields::ForEach<T>(record, [&](std::string_view, auto& member) {
            for (std::size_t column = 0; column < fields.size() && column < row.size(); ++column) {
                if (fields[column] == index) {
                    FromValue(row[column], member);
                    break;
                }
            }
            ++index;
        });
        return record;
    }

    std::shared_ptr<Connection> _connection;
};

}  // namespace Foundation::Archive
