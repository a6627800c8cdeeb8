#include "Foundation/Archive/ObjectArchiveFiles.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/CustomObjectArchive.h"
#include "Support/File.h"

namespace Foundation::Archive {

std::string ObjectArchiveFiles::ObjectFilesRoot() {
    std::string root = (Engine::Application::persistentDataPath() / "ObjectFiles").string();
    // Made once per root and process (every archive asks, on the main thread); a write pass makes it
    // again should it have gone since.
    static std::mutex mutex;
    static std::string made;
    std::lock_guard lock(mutex);
    if (root != made) {
        std::filesystem::create_directories(root);
        made = root;
    }
    return root;
}

ObjectArchiveFiles ObjectArchiveFiles::In(const std::string& rootDir, const std::string& fileName) {
    ObjectArchiveFiles files;
    files.rootDir = rootDir;
    files.filePath = (std::filesystem::path(rootDir) / fileName).string();
    files.tempPath = files.filePath + ".tmp";
    return files;
}

namespace {

void LogScratchProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) Engine::Debug::LogWarning("Remove scratch file failed:" + problem);
}

}  // namespace

bool ObjectArchiveFiles::Load(const std::function<bool(const std::string& path)>& decode) const {
    // One listing of the folder (kept across loads while the folder is unchanged) serves the scratch
    // clean-up and tells which of the two files exist, in place of a stat of each.
    std::error_code error;
    const auto names = Support::File::ListFolder(rootDir, error);
    const std::filesystem::path targets[] = {filePath, tempPath};
    if (error && error != std::errc::no_such_file_or_directory) {
        LogScratchProblems({"cannot list " + rootDir + ": " + error.message()});
    }
    LogScratchProblems(Support::File::RemoveScratchFiles(*names, targets));
    const bool listed = !error;
    const bool hasBackup =
        listed ? names->Has(std::filesystem::path(tempPath).filename().native()) : Support::File::Exists(tempPath);
    const bool hasMain =
        listed ? names->Has(std::filesystem::path(filePath).filename().native()) : Support::File::Exists(filePath);
    if (hasMain) {
        bool decoded = false;
        try {
            decoded = decode(filePath);
        } catch (...) {
            // An unreadable main file is passed over: the backup, if any, is the next candidate.
        }
        if (decoded) {
            if (hasBackup) {
                try {
                    Support::File::Remove(tempPath);
                } catch (const std::exception& e) {
                    Engine::Debug::LogWarning(std::string("Remove backup failed:") + e.what());
                }
            }
            return true;
        }
    }
    if (!hasBackup) return false;
    bool decoded = false;
    try {
        decoded = decode(tempPath);
    } catch (...) {
    }
    // A backup that decodes is the last good contents: it becomes the main file again. One that does not
    // is left alone; the next successful write removes it.
    if (decoded) {
        try {
            Support::File::Rename(tempPath, filePath);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("Restore backup failed:") + e.what());
        }
    }
    return decoded;
}

void ObjectArchiveFiles::WriteWithBackup(const std::function<void(const std::string& path)>& write) const {
    // A backup still there after a failed pass holds the last good contents; the main file beside it
    // may be older or newer, but never better, so it must not replace that backup.
    bool hasBackup = Support::File::Exists(tempPath);
    if (!hasBackup) {
        if (Support::File::Exists(filePath)) {
            Support::File::Copy(filePath, tempPath);
            hasBackup = true;
        } else {
            // A first write: the folder is made once per process, and may have gone since.
            std::filesystem::create_directories(rootDir);
        }
    }
    write(filePath);
    // No backup was there and none was made (the gate keeps other writers out): nothing to remove.
    if (!hasBackup) return;
    try {
        Support::File::Remove(tempPath);
    } catch (const std::exception& e) {
        // The new contents are in place; a leftover backup is dropped by the next load.
        Engine::Debug::LogWarning(std::string("Remove backup failed:") + e.what());
    }
}

void ObjectArchiveFiles::RemoveScratch() const {
    std::error_code error;
    const auto names = Support::File::ListFolder(rootDir, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        LogScratchProblems({"cannot list " + rootDir + ": " + error.message()});
    }
    const std::filesystem::path targets[] = {filePath, tempPath};
    LogScratchProblems(Support::File::RemoveScratchFiles(*names, targets));
}

void ObjectArchiveFiles::Remove() const {
    Support::File::Remove(tempPath);
    Support::File::Remove(filePath);
}

namespace detail {

void LogSaveFailure(const std::string& filePath, const char* reason) {
    Engine::Debug::LogError("Save failed:" + filePath + " => " + reason);
}

}  // namespace detail

}  // namespace Foundation::Archive
