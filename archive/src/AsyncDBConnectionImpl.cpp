#include "Foundation/Archive/AsyncDBConnectionImpl.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <mutex>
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
        SQLite::Statement info(db, "pragma table_info(\"" + mapping.tableName + "\")");
        while (info.executeStep()) existing.insert(info.getColumn(1).getString());
        for (const SqliteTableMapping::Column& column : mapping.columns) {
            if (existing.count(column.name) == 0) {
                db.exec("alter table \"" + mapping.tableName + "\" add column " +
                        SqliteTableMapping::Declaration(column));
            }
        }
    }

private:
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

Tasks::Task<> AsyncDBConnectionImpl::CreateTable(SqliteTableMapping mapping) {
    return Tasks::Run(
        [connection = _connection, mapping = std::move(mapping)] { connection->CreateTable(mapping); });
}

}  // namespace Foundation::Archive
