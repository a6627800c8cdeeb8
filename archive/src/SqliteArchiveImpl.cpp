/*
 * Works out the file path of a named SQLite archive and creates its folder; no database is opened
 * here. Disposing marks the object first and then asks for its release from the cache.
 */
#include "Foundation/Archive/SqliteArchiveImpl.h"

#include <filesystem>

#include "Engine/Application.h"
#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"

namespace Foundation::Archive {

SqliteArchiveImpl::SqliteArchiveImpl(std::string fileName) : archiveName_(std::move(fileName)) {
    const std::filesystem::path root = Engine::Application::persistentDataPath() / "SQLite3";
    // A folder that already exists is not an error for create_directories.
    std::filesystem::create_directories(root);
    rootDir_ = root.string();
    filePath_ = (root / archiveName_).string();
}

void SqliteArchiveImpl::Dispose() {
    disposed_.store(true, std::memory_order_release);
    ReleaseCachedArchive(ArchiveTypeName<ISqliteArchive>::Short(), archiveName_, *this);
}

}  // namespace Foundation::Archive
