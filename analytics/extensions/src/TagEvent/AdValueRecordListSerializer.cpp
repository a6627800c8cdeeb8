/*
 * Writes the record list to its file and reads it back through the byte form; absent data becomes
 * an empty file, which reads back as an empty list, so the difference between absent and empty is
 * not kept.
 */
#include "Sorvex/Extension/Tag/AdValueRecord.h"

#include "Support/File.h"

namespace Sorvex::Extension::Tag {

void AdValueRecordListSerializer::ObjectSerialize(const std::string& filePath,
                                                  const std::optional<AdValueRecordList>& data) {
    const std::vector<std::uint8_t> bytes = data ? data->ToBytes() : std::vector<std::uint8_t>();
    Support::File::WriteAtomic(filePath, std::span<const std::uint8_t>(bytes));
}

std::optional<AdValueRecordList> AdValueRecordListSerializer::DeserializeObject(const std::string& filePath) {
    const std::vector<std::uint8_t> bytes = Support::File::ReadAllBytes(filePath);
    return AdValueRecordList::FromBytes(bytes);
}

}  // namespace Sorvex::Extension::Tag
