#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Foundation/Archive/BoxedValue.h"
#include "Foundation/Archive/Value.h"

namespace Foundation::Archive {

// One queued write of the background writer: Data goes to the file at Offset. Data is a whole
// record, or a 4-byte delete header; empty stands for none.
struct DataAction {
    bool Delete = false;
    int32_t Offset = 0;
    std::vector<uint8_t> Data;
    std::string Key;
    BoxedValue Value;
    uint8_t TypeId = 0;

    // A newer image of the same bytes: same offset and same data length.
    bool Compare(const DataAction& other) const;

    // The entry this action leaves in the table: FormatLength is the record length after its header.
    Archive::Value ToValue() const;
    // Data and Key are left empty for the caller to fill.
    static DataAction FromValue(const Archive::Value& value);
};

}  // namespace Foundation::Archive
