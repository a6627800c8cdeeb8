#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Foundation/Archive/IObjectArchiveDelegate.h"

namespace Sorvex::Extension::Tag {

// One recorded ad value: its type (one TagAdType bit), the value in the mediation's units and the time
// it was recorded (ms since 1970).
struct AdValueRecord {
    std::int32_t AdType = 0;
    std::int64_t Value = 0;
    std::int64_t Time = 0;

    friend bool operator==(const AdValueRecord&, const AdValueRecord&) = default;
    std::int32_t GetHashCode() const noexcept;
};

// The records of one (type, mode), oldest first. On disk ("<name>.bytes") each record is a little-endian
// entry: a 32-bit length (20), the 32-bit type, the 64-bit value and the 64-bit time.
struct AdValueRecordList {
    static constexpr std::size_t EntrySize = 24;

    std::vector<AdValueRecord> Records;

    std::vector<std::uint8_t> ToBytes() const;
    // Reads entries until the data ends or an entry is damaged (a length below 20, or an entry running
    // past the data): the records before the damage are kept. A length above 20 reads the first 20
    // bytes of its record and skips the rest.
    static AdValueRecordList FromBytes(std::span<const std::uint8_t> bytes);
    // A copy through the byte form.
    AdValueRecordList Clone() const;
};

// The ".bytes" archive kind of AdValueRecordList.
class AdValueRecordListSerializer final : public Foundation::Archive::IObjectArchiveDelegate<AdValueRecordList> {
public:
    void ObjectSerialize(const std::string& filePath, const std::optional<AdValueRecordList>& data) override;
    std::optional<AdValueRecordList> DeserializeObject(const std::string& filePath) override;
};

}  // namespace Sorvex::Extension::Tag
