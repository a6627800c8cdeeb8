/*
 * Runs SQLite work for an archive through one shared Connection, whose mutex admits one operation
 * at a time and whose database is opened on first use. CreateTable and Insert move their arguments
 * into a task given to Tasks::Run, which then calls the Connection. QueryRows calls the Connection
 * directly instead, on the calling thread. Values enter SQLite through Bind and come back through
 * Read, so a change to how one stores a type must be matched in the other.
 */
#include "Foundation/Archive/AsyncDBConnectionImpl.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cctype>
#include <mutex>
#include <type_traits>
#include <variant>
#include <optional>
#include <set>

namespace Foundation::Archive {

// One SQLite connection, opened by its first statement; statements run one at a time.
class AsyncDBConnectionImpl::Connection {
public:
    explicit Connection(std::string path) : path_(std::move(path)) {}

    void CreateTable(const SqliteTableMapping& mapping) {
        std::lock_guard lock(mutex_);
        SQLite::Database& db = Open();
        db.exec(mapping.CreateTableSql());
        // A table that exists already gets the columns it lacks.
        std::set<std::string> existing;
        // table_info yields one row per column; field 0 is the column's position and field 1 its
        // name, hence getColumn(1).
        SQLite::Statement info(db, "pragma table_info(\"" + mapping.tableName + "\")");
        while (info.executeStep()) existing.insert(info.getColumn(1).getString());
        // With id and name on disk and id, name and score in the mapping, only score is added.
        // Columns that the mapping no longer has stay in the table, and an existing column keeps
        // its declared type.
        for (const SqliteTableMapping::Column& column : mapping.columns) {
            if (existing.count(column.name) == 0) {
                db.exec("alter table \"" + mapping.tableName + "\" add column " +
                        SqliteTableMapping::Declaration(column));
            }
        }
    }

    // Returns the number of inserted rows; an empty batch gives 0. A row holds its values in
    // mapping order without the auto-increment key, because they are bound by position and not by
    // name.
    int Insert(const SqliteTableMapping& mapping, const std::vector<std::vector<SqlValue>>& rows) {
        std::lock_guard lock(mutex_);
        SQLite::Database& db = Open();
        std::string columns;
        std::string marks;
        // For id (the auto-increment key), name and score this builds the list "name","score" and
        // the marks ?,? so that SQLite assigns the id itself.
        for (const SqliteTableMapping::Column& column : mapping.columns) {
            if (column.autoIncrementKey) continue;
            if (!columns.empty()) {
                columns += ",";
                marks += ",";
            }
            columns += "\"" + column.name + "\"";
            marks += "?";
        }
        SQLite::Statement insert(db, "insert into \"" + mapping.tableName + "\"(" + columns + ") values (" + marks + ")");
        const auto insertRow = [&insert](const std::vector<SqlValue>& row) {
            // A statement that has run must be reset before it can be bound again. Reset keeps the
            // old bindings, so without clearBindings a row with too few values would repeat those
            // of the row before it.
            insert.reset();
            insert.clearBindings();
            // SQLite numbers parameters from 1, so row[0] goes to parameter 1.
            for (std::size_t i = 0; i < row.size(); ++i) Bind(insert, static_cast<int>(i) + 1, row[i]);
            return insert.exec();
        };
        // One row is its own transaction already.
        if (rows.size() == 1) return insertRow(rows.front());
        // One transaction for the whole batch: a failing row rolls every row back.
        SQLite::Transaction transaction(db);
        int count = 0;
        for (const std::vector<SqlValue>& row : rows) count += insertRow(row);
        // When insertRow throws, this line is not reached and the destructor of transaction does
        // the rollback.
        transaction.commit();
        return count;
    }

    // Copies the whole result before the lock is released, so the caller holds no live statement.
    // The column names are filled in even when no row matches.
    SqlRows Query(const std::string& sql) {
        std::lock_guard lock(mutex_);
        SQLite::Database& db = Open();
        SQLite::Statement query(db, sql);
        const int columnCount = query.getColumnCount();
        SqlRows result;
        result.columns.reserve(static_cast<std::size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i) result.columns.emplace_back(query.getColumnName(i));
        while (query.executeStep()) {
            std::vector<SqlValue> row;
            row.reserve(static_cast<std::size_t>(columnCount));
            for (int i = 0; i < columnCount; ++i) row.push_back(Read(query.getColumn(i)));
            result.rows.push_back(std::move(row));
        }
        return result;
    }

private:
    // An empty value is bound as NULL and a byte vector as a blob; for other types the bind
    // overload follows from the held type.
    static void Bind(SQLite::Statement& statement, int index, const SqlValue& value) {
        std::visit(
            [&](const auto& held) {
                using V = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    statement.bind(index);
                } else if constexpr (std::is_same_v<V, std::vector<std::uint8_t>>) {
                    statement.bind(index, held.data(), static_cast<int>(held.size()));
                } else {
                    statement.bind(index, held);
                }
            },
            value);
    }

    // Goes by the storage class of the stored value, not the declared type of the column, so one
    // column may yield different alternatives in different rows. NULL falls through to a default
    // SqlValue.
    static SqlValue Read(const SQLite::Column& column) {
        if (column.isInteger()) return SqlValue{static_cast<std::int64_t>(column.getInt64())};
        if (column.isFloat()) return SqlValue{column.getDouble()};
        if (column.isText()) return SqlValue{column.getString()};
        if (column.isBlob()) {
            const auto* bytes = static_cast<const std::uint8_t*>(column.getBlob());
            // The bytes are copied because SQLite's blob pointer does not outlive the next step of
            // the statement.
            return SqlValue{std::vector<std::uint8_t>(bytes, bytes + column.getBytes())};
        }
        return SqlValue{};
    }

    // The caller must hold mutex_, as the check and the emplace are two steps. If opening throws,
    // database_ stays empty and the next call tries again.
    SQLite::Database& Open() {
        if (!database_) database_.emplace(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        return *database_;
    }

    std::string path_;
    std::mutex mutex_;
    std::optional<SQLite::Database> database_;
};

AsyncDBConnectionImpl::AsyncDBConnectionImpl(std::string databasePath)
    : _connection(std::make_shared<Connection>(std::move(databasePath))) {}

AsyncDBConnectionImpl::~AsyncDBConnectionImpl() = default;

// The lambda keeps its own reference to the Connection, so the task can still finish after this
// object is destroyed.
Tasks::Task<> AsyncDBConnectionImpl::CreateTable(SqliteTableMapping mapping) {
    return Tasks::Run(
        [connection = _connection, mapping = std::move(mapping)] { connection->CreateTable(mapping); });
}

Tasks::Task<int> AsyncDBConnectionImpl::Insert(SqliteTableMapping mapping, std::vector<std::vector<SqlValue>> rows) {
    return Tasks::Run([connection = _connection, mapping = std::move(mapping), rows = std::move(rows)] {
        return connection->Insert(mapping, rows);
    });
}

SqlRows AsyncDBConnectionImpl::QueryRows(Connection& connection, const std::string& sql) {
    return connection.Query(sql);
}

bool AsyncDBConnectionImpl::SameName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which bytes above 0x7F
        // become where char is signed; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace Foundation::Archive
