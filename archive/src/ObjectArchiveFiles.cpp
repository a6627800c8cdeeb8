#include "Foundation/Archive/ObjectArchiveFiles.h"

#include <exception>
#include <filesystem>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/CustomObjectArchive.h"
#include "Support/File.h"

namespace Foundation::Archive {

std::string ObjectArchiveFiles::ObjectFilesRoot() {
    const std::filesystem::path root = Engine::Application::persistentDataPath() / "ObjectFiles";
    std::filesystem::create_directories(root);
    return root.string();
}

ObjectArchiveFiles ObjectArchiveFiles::In(const std::string& rootDir, const std::string& fileName) {
    ObjectArchiveFiles files;
    files.rootDir = rootDir;
    files.filePath = (std::filesystem::path(rootDir) / fileName).string();
    files.tempPath = files.filePath + ".tmp";
    return files;
}

bool ObjectArchiveFiles::Load(const std::function<bool(const std::string& path)>& decode) const {
    const bool hasBackup = Support::File::Exists(tempPath);
    if (Support::File::Exists(filePath)) {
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
    if (!Support::File::Exists(tempPath) && Support::File::Exists(filePath))
        Support::File::Copy(filePath, tempPath);
    write(filePath);
    try {
        Support::File::Remove(tempPath);
    } catch (const std::exception& e) {
        // The new contents are in place; a leftover backup is dropped by the next load.
        Engine::Debug::LogWarning(std::string("Remove backup failed:") + e.what());
    }
}

void ObjectArchiveFiles::RemoveScratch() const {
    for (const std::string* target : {&filePath, &tempPath}) {
        for (const std::string& problem : Support::File::RemoveScratchFiles(*target)) {
            Engine::Debug::LogWarning("Remove scratch file failed:" + problem);
        }
    }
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
