#pragma once

#include <functional>
#include <string>

namespace Foundation::Archive {

// The files of one object archive and the crash-safe steps on them. Every write replaces a file whole
// (scratch file, fsync, rename), so the main file always holds a complete old or new value; the ".tmp"
// backup is the copy of the previous contents kept while a write pass runs.
struct ObjectArchiveFiles {
    std::string rootDir;   // the object files folder
    std::string filePath;  // rootDir + file name
    std::string tempPath;  // filePath + ".tmp"

    // The folder persistent data path + "ObjectFiles", created when missing.
    static std::string ObjectFilesRoot();
    static ObjectArchiveFiles In(const std::string& rootDir, const std::string& fileName);

    // First removes the scratch files that killed writes left (as RemoveScratch; call with the file's
    // gate held). Then decodes the main file, else the backup. `decode` returns whether it produced a value; a throw counts
    // as no value. A good main file drops a stale backup; a backup that is used is put back as the main
    // file (never deleted while it is the only good copy); a backup that does not decode is removed.
    bool Load(const std::function<bool(const std::string& path)>& decode) const;

    // One write pass: backs up the main file (unless a backup from a failed pass is still there: that one
    // holds the last good contents), has `write` replace the main file, then drops the backup.
    void WriteWithBackup(const std::function<void(const std::string& path)>& write) const;

    // Removes the scratch files that killed writes of the file and of its backup left beside them; a
    // failure is logged and passed over. Call with the file's gate held, so no write of it is running.
    void RemoveScratch() const;

    // Removes the backup first, then the main file, so a kill in between cannot bring old data back.
    void Remove() const;
};

}  // namespace Foundation::Archive
