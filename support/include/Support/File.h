#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Support/IoError.h"

// Crash-safe file access. Every write replaces a file whole through a scratch file beside it, so that a
// kill at any instant leaves either the old content or the new one, never a mix or nothing.
// Failures raise Support::IoError (Support::FileNotFoundError for a missing source file). All calls go
// through the fault seam of Support::FileFaults.
namespace Support::File {

// Writes `bytes` to a scratch file beside `target` (named target + "." + pid + "." + n + ".new"), flushes
// and fsyncs it, renames it over `target` and fsyncs the folder. On failure the scratch file is removed
// and `target` keeps its old content. (Only a failed folder sync, after the rename, leaves the new
// content in place while still raising.) The folder must exist.
void WriteAtomic(const std::filesystem::path& target, std::string_view bytes);
void WriteAtomic(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void WriteAtomic(const std::filesystem::path& target, std::span<const std::byte> bytes);

// As WriteAtomic, but `write` creates the content itself, by name, at the fresh scratch path it is given
// (for serializers that only take a path). The scratch file is then synced and renamed over `target`;
// if `write` throws or creates nothing, the scratch file is removed and `target` keeps its old content.
void WriteAtomicVia(const std::filesystem::path& target,
                    const std::function<void(const std::filesystem::path& scratch)>& write);

// Whether `fileName` (a bare file name) is a scratch file of WriteAtomic, Copy or WriteAtomicVia for a
// target named `targetName`: targetName + ("." + pid + "." + n + ".new") once or more (a scratch file
// may itself have been written through another).
bool IsScratchOf(std::string_view fileName, std::string_view targetName);

// Removes the scratch files that killed writes of `target` left beside it, skipping those that a write
// of this process is still using. Returns what could not be removed, one line per file; never throws.
std::vector<std::string> RemoveScratchFiles(const std::filesystem::path& target);

// The names of a folder's entries, sorted.
struct FolderNames {
    std::vector<std::string> sorted;
    bool Has(std::string_view name) const;
};

// Lists a folder, or hands back the listing of an earlier call while the folder is unchanged (checked
// with one stat of the folder), so that several loads in one folder list it once. On failure `error`
// is set and the names are empty (as for a folder that does not exist).
std::shared_ptr<const FolderNames> ListFolder(const std::filesystem::path& folder, std::error_code& error);

// As RemoveScratchFiles, for one or more targets in one folder (the folder of the first), from a
// listing of that folder.
std::vector<std::string> RemoveScratchFiles(const FolderNames& names, std::span<const std::filesystem::path> targets);

// The whole content of a file. FileNotFoundError when it does not exist, IoError on other failures.
std::string ReadAll(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

// Whether something exists at `path` (following symbolic links).
bool Exists(const std::filesystem::path& path);

// Removes a file (or an empty folder) and syncs its folder. False when there was nothing to remove.
bool Remove(const std::filesystem::path& path);

// Copies `from` over `to` the same way WriteAtomic writes: `to` holds its old content or a full copy.
void Copy(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames `from` to `to`, replacing `to`, and syncs the folder(s) involved.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the entries of a folder (creations, renames, removals) durable. Folders whose file system
// cannot sync them (EINVAL, ENOTSUP) are accepted as they are.
void FsyncDir(const std::filesystem::path& dir);

}  // namespace Support::File
