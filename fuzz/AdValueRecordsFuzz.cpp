// The eCPM value histories' ".bytes" reader over random data: it never reads past the data, keeps at
// most one record per 24 bytes, and what it read writes back to bytes that read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Sorvex/Extension/Tag/AdValueRecord.h"

using Sorvex::Extension::Tag::AdValueRecordList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AdValueRecordList list = AdValueRecordList::FromBytes(std::span<const std::uint8_t>(data, size));
    if (list.Records.size() > size / AdValueRecordList::EntrySize) std::abort();
    const auto bytes = list.ToBytes();
    if (bytes.size() != list.Records.size() * AdValueRecordList::EntrySize) std::abort();
    if (AdValueRecordList::FromBytes(bytes).Records != list.Records) std::abort();
    return 0;
}
