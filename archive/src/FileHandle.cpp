#include "Foundation/Archive/FileHandle.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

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

namespace {

using Entries = std::vector<std::pair<std::string, Value>>;

// Records whose headers chain from the start: an upper bound on the entries a parse can produce,
// so the table and its index are sized once.
std::size_t CountRecords(std::span<const uint8_t> bytes) {
    std::size_t count = 0;
    int64_t offset = 0;
    const auto size = static_cast<int64_t>(bytes.size());
    while (RecordBytes::Fits(bytes.size(), offset, RecordLayout::HeaderSize)) {
        const auto length = static_cast<int32_t>(RecordBytes::LoadU32(bytes.data() + offset) & ~DataClient::DeletedFlag);
        if (length < 0 || !RecordBytes::Fits(bytes.size(), offset + RecordLayout::HeaderSize, length)) break;
        offset += RecordLayout::HeaderSize + length;
        ++count;
        if (offset >= size) break;
    }
    return count;
}

// Where each key sits in the entries: open addressing over indices, no allocation per record.
class KeyIndex {
public:
    explicit KeyIndex(std::size_t expected) { Resize(expected, {}); }

    // The index of key in entries, or nullopt; then the caller appends it and calls Add.
    std::optional<std::size_t> Find(std::string_view key, std::size_t hash, const Entries& entries) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const uint32_t slot = slots_[i];
            if (slot == Empty) return std::nullopt;
            if (entries[slot].first == key) return slot;
        }
    }

    void Add(std::size_t hash, const Entries& entries) {
        if ((entries.size() + 1) * 2 > slots_.size()) Resize(entries.size() * 2, entries);
        Place(hash, static_cast<uint32_t>(entries.size() - 1));
    }

private:
    static constexpr uint32_t Empty = 0xFFFFFFFF;

    void Place(std::size_t hash, uint32_t index) {
        std::size_t i = hash & mask_;
        while (slots_[i] != Empty) i = (i + 1) & mask_;
        slots_[i] = index;
    }

    void Resize(std::size_t expected, const Entries& entries) {
        slots_.assign(std::bit_ceil(std::max<std::size_t>(16, expected * 2)), Empty);
        mask_ = slots_.size() - 1;
        for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
            Place(std::hash<std::string_view>{}(entries[k].first), static_cast<uint32_t>(k));
        }
    }

    std::vector<uint32_t> slots_;
    std::size_t mask_ = 0;
};

}  // namespace

FileHandle Bytes2FileHandle(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(MaxPreferenceBytes)) {
        throw NotSupportedException("bytes is too large!=>" + std::to_string(bytes.size()));
    }
    const auto size = static_cast<int32_t>(bytes.size());

    FileHandle handle;
    const std::size_t records = CountRecords(bytes);
    handle.DataFromFile.reserve(records);
    KeyIndex index(records);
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
                const std::size_t hash = std::hash<std::string_view>{}(key);
                if (auto slot = index.Find(key, hash, handle.DataFromFile)) {
                    handle.DataFromFile[*slot].second = std::move(value);
                } else {
                    handle.DataFromFile.emplace_back(std::move(key), std::move(value));
                    index.Add(hash, handle.DataFromFile);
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
