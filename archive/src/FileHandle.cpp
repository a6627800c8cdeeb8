#include "Foundation/Archive/FileHandle.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Foundation/Archive/ArchiveLog.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "RecordBytes.h"
#include "RecordLayout.h"

namespace Foundation::Archive {

const Value* FileHandle::Find(std::string_view key) const {
    for (const auto& [k, value] : DataFromFile) {
        if (k == key) return &value;
    }
    return nullptr;
}

FileHandle Bytes2FileHandle(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(MaxPreferenceBytes)) {
        throw NotSupportedException("bytes is too large!=>" + std::to_string(bytes.size()));
    }
    const auto size = static_cast<int32_t>(bytes.size());

    FileHandle handle;
    std::unordered_map<std::string, std::size_t> slots;  // key -> index in DataFromFile
    int32_t offset = 0;
    while (offset < size) {
        try {
            const auto [deleted, formatLength] = DataClient::ToFlag(bytes, offset);
            if (formatLength < 0) throw std::out_of_range("Record header has bit 31 set.");
            // Also for a deleted record: one that claims more than the data holds is damage, so
            // appending continues right after the last whole record.
            if (!RecordBytes::Fits(bytes.size(), int64_t{offset} + RecordLayout::HeaderSize, formatLength)) {
                throw std::out_of_range("Record of length " + std::to_string(formatLength) +
                                        " runs past the end of the data.");
            }
            if (deleted) {
                ++handle.GarbageCount;
            } else {
                auto [key, value] = DataClient::ReadBytes(bytes, offset, formatLength);
                auto [slot, inserted] = slots.try_emplace(key, handle.DataFromFile.size());
                if (inserted) {
                    handle.DataFromFile.emplace_back(std::move(key), std::move(value));
                } else {
                    handle.DataFromFile[slot->second].second = std::move(value);
                }
            }
            offset += RecordLayout::HeaderSize + formatLength;
        } catch (const std::exception& error) {
            // No stack trace in this build: say where the parse stopped instead.
            ArchiveLog::LogWarning(std::string("Load From File failed.") + error.what() + "stacktrace:" +
                                   "  at Foundation::Archive::Bytes2FileHandle (record at offset " +
                                   std::to_string(offset) + " of " + std::to_string(size) + " bytes)");
            handle.OccurError = true;
            break;
        }
    }
    handle.FileLength = offset;
    return handle;
}

}  // namespace Foundation::Archive
