#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cctype>
#include <map>

#include "ArchiveFixture.h"
#include "Foundation/Archive/AsyncDBConnectionImpl.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "Foundation/Archive/SqliteArchiveImpl.h"

namespace ArchiveTests {

struct Row {
    int id = 0;
    std::string label;
    double score = 0;
    bool on = false;
    std::int64_t big = 0;
    std::optional<int> maybe;
    std::vector<std::uint8_t> blob;
};
SORVEX_SERIALIZABLE(Row, id, label, score, on, big, maybe, blob)

namespace later {
// The same table one version on, with one column more.
struct Row {
    int id = 0;
    std::string label;
    double score = 0;
    bool on = false;
    std::int64_t big = 0;
    std::optional<int> maybe;
    std::vector<std::uint8_t> blob;
    float extra = 0;
};
SORVEX_SERIALIZABLE(Row, id, label, score, on, big, maybe, blob, extra)
}  // namespace later

// A table whose key SQLite numbers.
struct Fill {
    static constexpr std::string_view SqliteAutoIncrementKey = "id";
    std::int64_t id = 0;
    std::string key;
    int style = 0;
    double value = 0;
    std::optional<std::string> note;
};
SORVEX_SERIALIZABLE(Fill, id, key, style, value, note)

namespace {

using namespace Foundation::Archive;

std::map<std::string, std::string> Columns(const std::string& path, const std::string& table) {
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement info(db, "pragma table_info(\"" + table + "\")");
    std::map<std::string, std::string> columns;
    while (info.executeStep()) {
        // SQLite reports the types it knows in upper case.
        std::string type = info.getColumn(2).getString();
        for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        columns[info.getColumn(1).getString()] = type;
    }
    return columns;
}

class SqliteTest : public ArchiveTest {};

TEST_F(SqliteTest, CreateTableMapsTheRecordsFieldsAndAddsNewOnesLater) {
    auto archive = Archives::GetArchive<ISqliteArchive>("records");
    AsyncDBConnectionImpl connection(archive->FilePath());
    Tasks::Task<> created = connection.CreateTableAsync<Row>();
    Settle();
    ASSERT_TRUE(created.IsCompletedSuccessfully());
    const std::map<std::string, std::string> expected{
        {"id", "integer"}, {"label", "varchar"}, {"score", "float"}, {"on", "integer"},
        {"big", "bigint"}, {"maybe", "integer"}, {"blob", "blob"}};
    EXPECT_EQ(Columns(archive->FilePath(), "Row"), expected);

    Tasks::Task<> migrated = connection.CreateTableAsync<later::Row>();
    Settle();
    ASSERT_TRUE(migrated.IsCompletedSuccessfully());
    EXPECT_EQ(Columns(archive->FilePath(), "Row").at("extra"), "float");
}

TEST_F(SqliteTest, AMemberThatCannotBeAColumnFailsTheTask) {
    AsyncDBConnectionImpl connection((folder_.path() / "other.db").string());
    Tasks::Task<> created = connection.CreateTableAsync<Profile>();
    Settle();
    ASSERT_TRUE(created.IsFaulted());
    EXPECT_THROW(created.Result(), NotSupportedException);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "other.db"));
}

class SqliteRowsTest : public ArchiveTest {
protected:
    std::string Path() const { return (folder_.path() / "fills.db").string(); }

    template <class T>
    T Await(Tasks::Task<T> task) {
        Settle();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(SqliteRowsTest, InsertNumbersTheKeyAndQueriesMapColumnsByName) {
    AsyncDBConnectionImpl connection(Path());
    Tasks::Task<> created = connection.CreateTableAsync<Fill>();
    Settle();
    ASSERT_TRUE(created.IsCompletedSuccessfully());
    EXPECT_EQ(Columns(Path(), "Fill").at("id"), "integer");

    EXPECT_EQ(Await(connection.InsertAsync(Fill{99, "a", 1, 1.5, std::nullopt})), 1);
    EXPECT_EQ(Await(connection.InsertAllAsync(std::vector<Fill>{{0, "b", 2, 2.5, "x"}, {0, "c", 1, 0.25, {}}})), 2);

    const std::vector<Fill> rows =
        Await(connection.QueryAsync<Fill>("SELECT * FROM Fill WHERE style = 1 ORDER BY Id DESC"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 3);  // the given 99 was left to SQLite
    EXPECT_EQ(rows[0].key, "c");
    EXPECT_EQ(rows[1].id, 1);
    EXPECT_DOUBLE_EQ(rows[1].value, 1.5);
    EXPECT_FALSE(rows[1].note);

    // Columns outside the record are ignored; fields without a column keep their defaults.
    const std::vector<Fill> partial = Await(connection.QueryAsync<Fill>("SELECT KEY, 7 AS other FROM Fill WHERE id = 2"));
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].key, "b");
    EXPECT_EQ(partial[0].id, 0);
}

TEST_F(SqliteRowsTest, InsertAllIsOneTransaction) {
    AsyncDBConnectionImpl connection(Path());
    Tasks::Task<> created = connection.CreateTableAsync<Fill>();
    Settle();
    ASSERT_TRUE(created.IsCompletedSuccessfully());
    {
        SQLite::Database db(Path(), SQLite::OPEN_READWRITE);
        db.exec("create unique index fill_key on Fill(key)");
    }
    Tasks::Task<int> batch = connection.InsertAllAsync(std::vector<Fill>{{0, "a", 1, 1, {}}, {0, "a", 1, 2, {}}});
    Settle();
    ASSERT_TRUE(batch.IsFaulted());
    EXPECT_TRUE(Await(connection.QueryAsync<Fill>("SELECT * FROM Fill")).empty());

    Tasks::Task<std::vector<Fill>> broken = connection.QueryAsync<Fill>("SELECT * FROM Missing");
    Settle();
    EXPECT_TRUE(broken.IsFaulted());
}

}  // namespace
}  // namespace ArchiveTests
