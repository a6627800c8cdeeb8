/*
 * Builds a create table statement from the mapped columns, one declaration per line in their
 * stored order.
 */
#include "Foundation/Archive/SqliteTableMapping.h"

namespace Foundation::Archive {

std::string SqliteTableMapping::Declaration(const Column& column) {
    // The column's sqlType is ignored here, because SQLite accepts autoincrement only on an
    // integer primary key.
    if (column.autoIncrementKey) return "\"" + column.name + "\" integer primary key autoincrement not null ";
    return "\"" + column.name + "\" " + column.sqlType + " ";
}

std::string SqliteTableMapping::CreateTableSql() const {
    std::string sql = "create table if not exists \"" + tableName + "\"(\n";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ",\n";
        sql += Declaration(columns[i]);
    }
    sql += ")";
    return sql;
}

}  // namespace Foundation::Archive
