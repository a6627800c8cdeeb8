#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/IAsyncDBConnection.h"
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

    class Connection;

private:
    Tasks::Task<> CreateTable(SqliteTableMapping mapping);

    std::shared_ptr<Connection> _connection;
};

}  // namespace Foundation::Archive
