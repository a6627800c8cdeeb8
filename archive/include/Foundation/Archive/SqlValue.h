#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Foundation::Archive {

// One value bound to or read from an SQLite statement: null, integer, real, text or blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

// A statement's result: its column names once, then each row's values in that order.
struct SqlRows {
    std::vector<std::string> columns;
    std::vector<std::vector<SqlValue>> rows;
};

}  // namespace Foundation::Archive
