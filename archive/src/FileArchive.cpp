/*
 * Supplies BasicObjectArchive with storage in one text file, written atomically and read back
 * whole. On disposal it releases its cache entry under the short name of IFileArchive, not of this
 * class.
 */
#include "Foundation/Archive/FileArchive.h"

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Support/File.h"

namespace Foundation::Archive {

FileArchive::FileArchive(std::string fileName) : BasicObjectArchive<std::string>(std::move(fileName)) {}

void FileArchive::ObjectSerialize(const std::string& filePath, const std::optional<std::string>& data) {
    // Absent data leaves an empty file and does not remove it.
    Support::File::WriteAtomic(filePath, data ? std::string_view(*data) : std::string_view());
}

std::optional<std::string> FileArchive::DeserializeObject(const std::string& filePath) {
    return Support::File::ReadAll(filePath);
}

void FileArchive::OnDisposed() {
    ReleaseCachedArchive(ArchiveTypeName<IFileArchive>::Short(), ArchiveName(), *this);
}

}  // namespace Foundation::Archive
