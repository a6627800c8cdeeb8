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

}  // namespace
}  // namespace ArchiveTests
