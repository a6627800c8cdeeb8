#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Foundation::Archive {

// One value bound to or read from an SQLite statement: null, integer, real, text or blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

// One result row: each column's name and value, in the statement's column order.
using SqlRow = std::vector<std::pair<std::string, SqlValue>>;

}  // namespace Foundation::Archive
