#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Foundation/Archive/Value.h"

namespace Foundation::Archive {

// The content of a parsed preference file.
struct FileHandle {
    // Live entries by key, in the order each key first appears in the file; a later record of
    // a key has replaced the value of the earlier one in place.
    std::vector<std::pair<std::string, Value>> DataFromFile;
    int32_t FileLength = 0;    // just after the last record accepted: where appending continues
    int32_t GarbageCount = 0;  // deleted records met
    bool OccurError = false;   // parsing stopped at a damaged record

    // Linear lookup; nullptr when the key is absent.
    const Value* Find(std::string_view key) const;
};

// Largest input the parser accepts.
inline constexpr int32_t MaxPreferenceBytes = 0x100000;

// Parses a preference record log. Every field is checked before use: a damaged or cut record
// stops the parse at its start (OccurError set, FileLength = that offset, every earlier record
// kept) and logs a warning through ArchiveLog. Fails with NotSupportedException
// "bytes is too large!=>{0}" above MaxPreferenceBytes.
FileHandle Bytes2FileHandle(std::span<const uint8_t> bytes);

}  // namespace Foundation::Archive
