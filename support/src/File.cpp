/*
 * Replaces, reads, copies and removes files so that a target holds either its old or its new
 * content, never a half-written one. Writers fill a uniquely named scratch file in the target's
 * own folder, sync it, rename it over the target and then sync the folder, in that order. While a
 * scratch name is in use it stays registered in a process-wide set, which the clean-up of
 * leftovers consults before it deletes. That clean-up works from sorted folder listings, kept in a
 * mutex-guarded cache and trusted only while the folder's identity and times are unchanged. Errors
 * reach callers as exceptions, except in listing and clean-up, which report them as an error code
 * or as messages.
 */
#include "Support/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "FileSeam.h"

namespace Support::File {
namespace {

// A bare name such as "a.txt" has an empty parent path, which cannot be opened for syncing, so "."
// stands in for it; "/data/a.txt" gives "/data".
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// The scratch files this process is writing right now: a clean-up beside their target leaves them be.
class LiveScratch {
public:
    static void Add(const std::filesystem::path& path) {
        std::lock_guard lock(Mutex());
        Paths().insert(path.native());
    }
    static void Drop(const std::filesystem::path& path) {
        std::lock_guard lock(Mutex());
        Paths().erase(path.native());
    }
    static bool Has(const std::filesystem::path& path) {
        std::lock_guard lock(Mutex());
        return Paths().count(path.native()) != 0;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    // The returned reference is to the shared set itself, so callers must hold Mutex() for as long
    // as they use it.
    static std::unordered_set<std::string>& Paths() {
        static std::unordered_set<std::string> paths;
        return paths;
    }
};

// Marks a scratch path live for its lifetime (registered before the file exists, dropped after it is
// renamed away or removed).
class ScratchName {
public:
    explicit ScratchName(const std::filesystem::path& target) {
        // One counter serves all targets and threads, so no two names built by this process share
        // a number. Relaxed ordering is enough because only uniqueness matters, not the order in
        // which threads get their numbers.
        static std::atomic<std::uint64_t> counter{0};
        path_ = target;
        // For target "a.txt" in process 42 the first name is "a.txt.42.0.new" and the next
        // "a.txt.42.1.new". IsScratchOf parses this very pattern, so the two must change together.
        // Staying in the target's folder also keeps the later rename within one directory.
        path_ += "." + std::to_string(::getpid()) + "." +
                 std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + ".new";
        LiveScratch::Add(path_);
    }
    ~ScratchName() { LiveScratch::Drop(path_); }
    ScratchName(const ScratchName&) = delete;
    ScratchName& operator=(const ScratchName&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

void RemoveQuietly(const std::filesystem::path& scratch) {
    try {
        Seam::Remove(scratch);
    } catch (...) {
        // The original failure is the one to report; a leftover goes at the next load.
    }
}

// Makes a finished scratch file durable and puts it in place of `target`.
void Commit(int fd, const std::filesystem::path& scratch, const std::filesystem::path& target) {
    // Takes ownership of `fd` and releases it on success and on failure alike, so the caller must
    // not close it again. The sync has to come before the rename: otherwise a power loss could
    // leave the target's name pointing at content that never reached the disk.
    try {
        Seam::Fsync(fd, scratch);
    } catch (...) {
        Seam::CloseQuietly(fd);
        throw;
    }
    // Closing comes before the rename so that an error reported only at close still leaves the old
    // target in place.
    Seam::Close(fd, scratch);
    Seam::Rename(scratch, target);
}

// Fills a fresh scratch file through `fill(fd, scratchPath)`, makes it durable and renames it over
// `target`. The name carries the pid and a per-process counter; a name that a crashed process left
// behind is skipped, never reused. Any failure before the rename removes the scratch file (unless the
// seam has "crashed").
template <typename Fill>
void ReplaceWith(const std::filesystem::path& target, Fill fill) {
    // Each round builds a new ScratchName, so a retry moves on to the next counter value, and the
    // name of the failed round is unregistered as its object goes out of scope.
    for (int attempt = 0;; ++attempt) {
        ScratchName name(target);
        const std::filesystem::path& scratch = name.path();
        int fd = -1;
        try {
            // O_EXCL makes the open fail with EEXIST when the name is taken, which is how
            // leftovers are detected without a separate check. The new file gets mode 0644 less
            // the umask; the mode of an existing target is not carried over.
            fd = Seam::Open(scratch, O_WRONLY | O_CREAT | O_EXCL, 0644);
        } catch (const IoError& e) {
            // Only a taken name is retried, and after 101 names the error goes to the caller.
            // Nothing has been created at this point, so there is nothing to remove.
            if (e.code().value() != EEXIST || attempt >= 100) throw;
            continue;
        }
        try {
            fill(fd, scratch);
            // Commit closes the descriptor even when it throws. Setting `fd` to -1 first keeps the
            // handler below from closing it a second time, when another thread might already have
            // been given the same number.
            const int done = fd;
            fd = -1;
            Commit(done, scratch, target);
        } catch (...) {
            Seam::CloseQuietly(fd);
            RemoveQuietly(scratch);
            throw;
        }
        break;
    }
    // This runs after the rename, outside the handler: if it throws, the target already has its
    // new content, and only the durability of the new directory entry is uncertain.
    FsyncDir(FolderOf(target));
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void WriteBytes(const std::filesystem::path& target, const void* data, std::size_t size) {
    ReplaceWith(target, [&](int fd, const std::filesystem::path& scratch) {
        Seam::WriteAll(fd, scratch, data, size);
    });
}

// Reads until a read returns 0 bytes, growing the buffer as needed, then cuts it to the bytes
// received. A folder can be opened read-only, so it is turned away explicitly with EISDIR.
template <typename Buffer>
Buffer ReadWhole(const std::filesystem::path& path) {
    const int fd = Seam::Open(path, O_RDONLY);
    Buffer out;
    try {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            throw IoError(EISDIR, "read", path);
        }
        // The size is only a hint: the file may change while it is read.
        std::size_t capacity = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
        // The extra byte saves a doubling in the usual case: a 10-byte file gets 11 bytes of room,
        // the first read may fill 10, and the second finds the end with one byte to spare. A size
        // of 0, or a failed fstat, starts with 4096; the buffer must never be empty, since
        // doubling 0 would give no room.
        out.resize(capacity);
        std::size_t used = 0;
        for (;;) {
            if (used == out.size()) out.resize(out.size() * 2);
            const std::size_t n = Seam::Read(fd, path, out.data() + used, out.size() - used);
            if (n == 0) break;
            used += n;
        }
        out.resize(used);
    } catch (...) {
        Seam::CloseQuietly(fd);
        throw;
    }
    Seam::Close(fd, path);
    return out;
}

}  // namespace

void WriteAtomic(const std::filesystem::path& target, std::string_view bytes) {
    WriteBytes(target, bytes.data(), bytes.size());
}

void WriteAtomic(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    WriteBytes(target, bytes.data(), bytes.size());
}

void WriteAtomic(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    WriteBytes(target, bytes.data(), bytes.size());
}

// Serves writers that need a path instead of a descriptor. The callback must create the file at
// the path it is given and be finished with it on return, since the file is then synced and
// renamed.
void WriteAtomicVia(const std::filesystem::path& target,
                    const std::function<void(const std::filesystem::path& scratch)>& write) {
    for (int attempt = 0;; ++attempt) {
        ScratchName name(target);
        const std::filesystem::path& scratch = name.path();
        // A leftover of a killed process with our pid: never written over, the next name is taken.
        if (Exists(scratch)) {
            if (attempt >= 100) throw IoError(EEXIST, "create", scratch);
            continue;
        }
        try {
            write(scratch);
            // The file is opened again only to get a descriptor to sync, for which read-only
            // access is enough. If the callback created nothing, this open fails and the target
            // stays as it was.
            Commit(Seam::Open(scratch, O_RDONLY), scratch, target);
        } catch (...) {
            RemoveQuietly(scratch);
            throw;
        }
        break;
    }
    FsyncDir(FolderOf(target));
}

bool IsScratchOf(std::string_view fileName, std::string_view targetName) {
    if (targetName.empty() || !fileName.starts_with(targetName)) return false;
    std::string_view rest = fileName.substr(targetName.size());
    if (rest.empty()) return false;
    // One or more ".<pid>.<n>.new".
    while (!rest.empty()) {
        // "a.txt.42.0.new" matches target "a.txt", and so does "a.txt.42.0.new.42.1.new", the
        // scratch file of a scratch file. "a.txt.new" does not, as it lacks the two numbers.
        if (rest[0] != '.') return false;
        rest.remove_prefix(1);
        const auto first = rest.find('.');
        if (first == std::string_view::npos || !IsDigits(rest.substr(0, first))) return false;
        rest.remove_prefix(first + 1);
        const auto second = rest.find('.');
        if (second == std::string_view::npos || !IsDigits(rest.substr(0, second))) return false;
        rest.remove_prefix(second + 1);
        if (!rest.starts_with("new")) return false;
        rest.remove_prefix(3);
    }
    return true;
}

// The binary search relies on `sorted` being in ascending byte order, as Listings::Get leaves it.
bool FolderNames::Has(std::string_view name) const {
    return std::binary_search(sorted.begin(), sorted.end(), name, std::less<>());
}

namespace {

// Listings kept by folder, reused while the folder is unchanged: a folder's times move with every entry
// made, renamed or removed in it. Kernel timestamps are coarse (a clock tick; whole seconds on some
// file systems), so a listing taken within two ticks of the folder's last change is not kept: a change
// in the same tick would leave the times as they were.
class Listings {
public:
    // The result is never null, even when `error` is set; it then holds the names read before the
    // failure, possibly none. The lock is not held while the folder is read, so a slow listing
    // does not block other threads.
    static std::shared_ptr<const FolderNames> Get(const std::filesystem::path& folder, std::error_code& error) {
        error.clear();
        // The clock and the folder's times are taken before the listing. A change made during the
        // listing then moves the times past the stored ones, and the next call reads the folder
        // again.
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        struct stat st {};
        const bool stated = ::stat(folder.c_str(), &st) == 0;
        if (stated) {
            std::lock_guard lock(Mutex());
            auto it = Cache().find(folder.native());
            if (it != Cache().end() && it->second.Same(st)) return it->second.names;
        }
        auto names = std::make_shared<FolderNames>();
        std::filesystem::directory_iterator it(folder, error);
        const std::filesystem::directory_iterator end;
        while (!error && it != end) {
            names->sorted.push_back(it->path().filename().string());
            it.increment(error);
        }
        std::sort(names->sorted.begin(), names->sorted.end());
        std::lock_guard lock(Mutex());
        if (!error && stated && Quiet(st.st_mtim, now) && Quiet(st.st_ctim, now)) {
            Cache()[folder.native()] = Entry{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, names};
        } else {
            Cache().erase(folder.native());
        }
        return names;
    }

    static void Forget(const std::filesystem::path& folder) {
        std::lock_guard lock(Mutex());
        Cache().erase(folder.native());
    }

private:
    struct Entry {
        dev_t dev;
        ino_t ino;
        struct timespec mtime;
        struct timespec ctime;
        std::shared_ptr<const FolderNames> names;

        // Device and inode reveal that another folder now sits at the same path. The change time
        // is compared as well because a program can set the modification time back.
        bool Same(const struct stat& st) const {
            return st.st_dev == dev && st.st_ino == ino && Equal(st.st_mtim, mtime) && Equal(st.st_ctim, ctime);
        }
    };

    static bool Equal(const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    // With a tick of 4 ms, a change 5 ms old is too recent (limit 8 ms) and one 9 ms old is
    // accepted. A time in the future gives a negative delta and so is never quiet.
    static bool Quiet(const struct timespec& changed, const struct timespec& now) {
        const long long delta = (static_cast<long long>(now.tv_sec) - changed.tv_sec) * 1'000'000'000LL +
                                (now.tv_nsec - changed.tv_nsec);
        // A time on a whole second may come from a file system that keeps no finer times.
        return delta > (changed.tv_nsec == 0 ? 2'000'000'000LL : 2 * Tick());
    }
    // Measured once per process and at least 1 ms; 10 ms is assumed when the clock gives no
    // answer.
    static long long Tick() {
        static const long long tick = [] {
            struct timespec res {};
            if (::clock_getres(CLOCK_REALTIME_COARSE, &res) != 0) return 10'000'000LL;
            return std::max(1'000'000LL, static_cast<long long>(res.tv_sec) * 1'000'000'000LL + res.tv_nsec);
        }();
        return tick;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::unordered_map<std::string, Entry>& Cache() {
        static std::unordered_map<std::string, Entry> cache;
        return cache;
    }
};

}  // namespace

std::shared_ptr<const FolderNames> ListFolder(const std::filesystem::path& folder, std::error_code& error) {
    return Listings::Get(folder, error);
}

std::vector<std::string> RemoveScratchFiles(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::path folder = FolderOf(target);
    const auto names = ListFolder(folder, error);
    std::vector<std::string> problems;
    // A missing folder has no leftovers, so it is not a problem to report. After other errors the
    // clean-up still goes on with the names that were read.
    if (error && error != std::errc::no_such_file_or_directory) {
        problems.push_back("cannot list " + folder.string() + ": " + error.message());
    }
    for (std::string& problem : RemoveScratchFiles(*names, std::span<const std::filesystem::path>(&target, 1)))
        problems.push_back(std::move(problem));
    return problems;
}

// `names` must be a listing of the folder that holds the targets, and all targets must share that
// folder, because it is taken from the first one alone.
std::vector<std::string> RemoveScratchFiles(const FolderNames& names, std::span<const std::filesystem::path> targets) {
    std::vector<std::string> problems;
    if (targets.empty()) return problems;
    const std::filesystem::path folder = FolderOf(targets.front());
    std::vector<std::string> targetNames;
    for (const auto& target : targets) targetNames.push_back(target.filename().string());
    std::vector<std::filesystem::path> found;
    for (const std::string& name : names.sorted) {
        if (!name.ends_with(".new")) continue;
        for (const std::string& targetName : targetNames) {
            if (IsScratchOf(name, targetName)) {
                found.push_back(folder / name);
                break;
            }
        }
    }
    bool removed = false;
    for (const auto& path : found) {
        if (LiveScratch::Has(path)) continue;
        try {
            // Remove stands first in the expression so that it runs for every path; the other way
            // round, `||` would skip it after the first success. It returns false for a file that
            // has meanwhile gone.
            removed = Seam::Remove(path) || removed;
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    if (!found.empty()) Listings::Forget(folder);
    if (removed) {
        try {
            FsyncDir(folder);
        } catch (const std::exception&) {
            // The removals stand; only their durability is in doubt, and a leftover goes next time.
        }
    }
    return problems;
}

std::string ReadAll(const std::filesystem::path& path) {
    return ReadWhole<std::string>(path);
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

// Follows symbolic links, so a dangling link counts as absent. Errors other than a missing path,
// such as denied access, throw instead of passing for "no".
bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw IoError(errno, "stat", path);
}

bool Remove(const std::filesystem::path& path) {
    if (!Seam::Remove(path)) return false;
    FsyncDir(FolderOf(path));
    return true;
}

void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int source = Seam::Open(from, O_RDONLY);
    try {
        // The callback runs only once a scratch file is open, so retries over taken names do not
        // consume any of the source. A source that cannot be opened fails earlier and leaves the
        // target alone.
        ReplaceWith(to, [&](int fd, const std::filesystem::path& scratch) {
            char buffer[64 * 1024];
            for (;;) {
                const std::size_t n = Seam::Read(source, from, buffer, sizeof buffer);
                if (n == 0) break;
                Seam::WriteAll(fd, scratch, buffer, n);
            }
        });
    } catch (...) {
        Seam::CloseQuietly(source);
        throw;
    }
    Seam::CloseQuietly(source);
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    Seam::Rename(from, to);
    const auto toDir = FolderOf(to);
    const auto fromDir = FolderOf(from);
    // The destination is synced first, so that the new name is durable before the loss of the old
    // one is.
    FsyncDir(toDir);
    if (fromDir != toDir) FsyncDir(fromDir);
}

void FsyncDir(const std::filesystem::path& dir) {
    const int fd = Seam::Open(dir, O_RDONLY | O_DIRECTORY);
    try {
        Seam::Fsync(fd, dir);
    } catch (const IoError& e) {
        Seam::CloseQuietly(fd);
        const int error = e.code().value();
        // Some file systems cannot sync a directory and answer with these codes; that counts as
        // success.
        if (error == EINVAL || error == ENOTSUP) return;
        throw;
    }
    Seam::Close(fd, dir);
}

}  // namespace Support::File
