#pragma once

#include <atomic>
#include <string>

#include "Foundation/Archive/ISqliteArchive.h"

namespace Foundation::Archive {

// The database file archive: a path under persistent data path + "SQLite3". Nothing is opened or read;
// it has nothing to load.
class SqliteArchiveImpl final : public virtual ISqliteArchive {
public:
    // fileName: the bare name + ".db". Creates the folder when missing.
    explicit SqliteArchiveImpl(std::string fileName);

    const std::string& ArchiveName() const override { return archiveName_; }
    const std::string& FilePath() const override { return filePath_; }
    const std::string& RootDir() const { return rootDir_; }
    bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }

    void Dispose() override;

private:
    std::string archiveName_;
    std::string filePath_;
    std::string rootDir_;
    std::atomic<bool> disposed_{false};
};

}  // namespace Foundation::Archive
