#pragma once

#include <string>

namespace Foundation::Archive {

// A persistent archive: one file under the persistent data folder. Archives are shared
// (std::shared_ptr); Dispose releases the archive from the registry, destruction only frees memory.
class IArchive {
public:
    virtual ~IArchive() = default;

    // The full path of the archive's file.
    virtual const std::string& FilePath() const = 0;
    // The file name the archive was created with, extension included.
    virtual const std::string& ArchiveName() const = 0;

    virtual void Dispose() = 0;

    // Removes the archive's files from disk for Archives::DeleteArchive. Kinds with a backup copy or
    // pending writes override it so that nothing deleted comes back.
    virtual void DeleteArchiveFiles();
};

}  // namespace Foundation::Archive
