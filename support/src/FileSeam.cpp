/*
 * Wraps the POSIX file calls, turning errors into exceptions and handling interrupted and partial
 * transfers, and lets scripted faults strike in front of them. FileFaults fills one process-wide
 * script under a mutex, and each Seam operation except closing consults it before it touches the
 * file. When a write uses up the kill budget, the script is marked killed, and those operations
 * then throw SimulatedCrash until Reset. Closing stays exempt, so descriptors are still released
 * after a simulated crash.
 */
#include "FileSeam.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Support {
namespace {

// `remaining` counts the failures still to be raised; the entry is erased when it reaches 0.
struct FailScript {
    FileFaults::Op op;
    int errorNumber;
    int remaining;
    std::string pathContains;
};

// The budget is shared by all matching writes. With 10 bytes, a write of 6 leaves 4, and a second
// write of 6 puts 4 bytes in the file and then crashes.
struct KillScript {
    std::uint64_t budget;
    std::string pathContains;
};

// `kill` is a crash still to come, `killed` one that has happened; Die turns the first into the
// second.
struct Script {
    std::mutex mutex;
    std::vector<FailScript> fails;
    std::optional<KillScript> kill;
    bool killed = false;
};

// Set while anything is scripted, so that an idle seam costs one relaxed load per call.
std::atomic<bool> g_armed{false};

Script& TheScript() {
    static Script script;
    return script;
}

// A plain, case-sensitive substring test on the path as the caller spelled it; an empty filter
// matches every path.
bool Matches(const std::string& pathContains, const std::filesystem::path& path) {
    return pathContains.empty() || path.native().find(pathContains) != std::string::npos;
}

// Must be called with the mutex held after each change to the script. If the flag stayed false,
// scripted faults would be passed over.
void Rearm(Script& s) {
    g_armed.store(!s.fails.empty() || s.kill || s.killed, std::memory_order_relaxed);
}

const char* OpName(FileFaults::Op op) {
    switch (op) {
        case FileFaults::Op::Any:
            return "file operation";
        case FileFaults::Op::Open:
            return "open";
        case FileFaults::Op::Read:
            return "read";
        case FileFaults::Op::Write:
            return "write";
        case FileFaults::Op::Sync:
            return "sync";
        case FileFaults::Op::Rename:
            return "rename";
        case FileFaults::Op::Remove:
            return "remove";
        case FileFaults::Op::Truncate:
            return "truncate";
    }
    return "file operation";
}

// Raises the scripted failure of this operation, if any.
void CheckFault(FileFaults::Op op, const std::filesystem::path& path) {
    if (!g_armed.load(std::memory_order_relaxed)) return;
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    // Comes before the list of failures, so after a crash no operation gets an ordinary error
    // instead.
    if (s.killed) throw SimulatedCrash(OpName(op), path);
    // The oldest matching entry wins, and one call uses up one failure. The error number is copied
    // first because erasing the entry invalidates `it`.
    for (auto it = s.fails.begin(); it != s.fails.end(); ++it) {
        if ((it->op == op || it->op == FileFaults::Op::Any) && Matches(it->pathContains, path)) {
            const int error = it->errorNumber;
            if (--it->remaining <= 0) s.fails.erase(it);
            Rearm(s);
            throw IoError(error, OpName(op), path);
        }
    }
}

// How many of `size` bytes may reach the file before a scripted kill; sets `kill` when the kill
// happens within this write.
std::size_t WriteBudget(const std::filesystem::path& path, std::size_t size, bool& kill) {
    kill = false;
    if (!g_armed.load(std::memory_order_relaxed)) return size;
    // CheckFault locks the same non-recursive mutex, so it has to finish before the lock below is
    // taken.
    CheckFault(FileFaults::Op::Write, path);
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    if (!s.kill || !Matches(s.kill->pathContains, path)) return size;
    // A write that exactly fits the budget passes whole and leaves 0; the next non-empty matching
    // write then crashes without writing a byte.
    if (s.kill->budget >= size) {
        s.kill->budget -= size;
        return size;
    }
    kill = true;
    return static_cast<std::size_t>(s.kill->budget);
}

[[noreturn]] void Die(const std::filesystem::path& path) {
    Script& s = TheScript();
    {
        std::lock_guard lock(s.mutex);
        s.kill.reset();
        s.killed = true;
        Rearm(s);
    }
    throw SimulatedCrash("write", path);
}

[[noreturn]] void Fail(const char* operation, const std::filesystem::path& path) {
    // errno is saved at once, as building the exception may overwrite it. Callers must likewise
    // make no other call between the failure and Fail.
    const int error = errno;
    if (error == ENOENT) throw FileNotFoundError(operation, path);
    throw IoError(error, operation, path);
}

}  // namespace

void FileFaults::FailNext(Op op, int errorNumber, int count, std::string pathContains) {
    // A count of zero or less schedules nothing. Otherwise entries add up, in contrast to
    // KillAfterBytes, which replaces an earlier budget.
    if (count <= 0) return;
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    s.fails.push_back({op, errorNumber, count, std::move(pathContains)});
    Rearm(s);
}

void FileFaults::KillAfterBytes(std::uint64_t bytes, std::string pathContains) {
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    s.kill = KillScript{bytes, std::move(pathContains)};
    Rearm(s);
}

bool FileFaults::Killed() {
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    return s.killed;
}

void FileFaults::Reset() {
    Script& s = TheScript();
    std::lock_guard lock(s.mutex);
    s.fails.clear();
    s.kill.reset();
    s.killed = false;
    Rearm(s);
}

namespace Seam {

int Open(const std::filesystem::path& path, int flags, mode_t mode) {
    CheckFault(FileFaults::Op::Open, path);
    for (;;) {
        // O_CLOEXEC keeps the descriptor from leaking into programs started by exec. The caller
        // owns the result and must close it.
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EINTR) Fail("open", path);
    }
}

namespace {

// Repeats `writeOnce` until the allowed bytes are written, passing the count done so far so that
// positioned writes can advance their offset. If 4 of 10 bytes go out, the next call gets the
// remaining 6.
template <typename WriteOnce>
void WriteLoop(const std::filesystem::path& path, const void* data, std::size_t size, WriteOnce writeOnce) {
    bool kill = false;
    const std::size_t allowed = WriteBudget(path, size, kill);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < allowed) {
        const ssize_t n = writeOnce(bytes + done, allowed - done, done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", path);
        }
        if (n == 0) {
            // Returning 0 sets no errno, and trying again could loop forever, so the case is
            // reported as an I/O error.
            errno = EIO;
            Fail("write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    // The crash comes after the allowed bytes are written, so the file keeps the torn content that
    // a real crash could leave.
    if (kill) Die(path);
}

}  // namespace

void WriteAll(int fd, const std::filesystem::path& path, const void* data, std::size_t size) {
    WriteLoop(path, data, size,
              [fd](const unsigned char* p, std::size_t n, std::size_t) { return ::write(fd, p, n); });
}

void PWriteAll(int fd, const std::filesystem::path& path, std::uint64_t offset, const void* data,
               std::size_t size) {
    WriteLoop(path, data, size, [fd, offset](const unsigned char* p, std::size_t n, std::size_t done) {
        return ::pwrite(fd, p, n, static_cast<off_t>(offset + done));
    });
}

// May return fewer bytes than asked for; 0 means the end of the file when `size` is not 0. Callers
// that need more must loop.
std::size_t Read(int fd, const std::filesystem::path& path, void* buffer, std::size_t size) {
    CheckFault(FileFaults::Op::Read, path);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail("read", path);
    }
}

// Reads at `offset` without moving the descriptor's file position.
std::size_t PRead(int fd, const std::filesystem::path& path, std::uint64_t offset, void* buffer,
                  std::size_t size) {
    CheckFault(FileFaults::Op::Read, path);
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail("read", path);
    }
}

void Fsync(int fd, const std::filesystem::path& path) {
    CheckFault(FileFaults::Op::Sync, path);
    while (::fsync(fd) != 0) {
        if (errno != EINTR) Fail("fsync", path);
    }
}

// Shares the Sync fault with Fsync, but may leave out metadata that is not needed to read the data
// back, such as timestamps.
void Fdatasync(int fd, const std::filesystem::path& path) {
    CheckFault(FileFaults::Op::Sync, path);
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) Fail("fdatasync", path);
    }
}

void Ftruncate(int fd, const std::filesystem::path& path, std::uint64_t size) {
    CheckFault(FileFaults::Op::Truncate, path);
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) Fail("truncate", path);
    }
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Path filters are tested against the destination only, so a filter that matches just `from`
    // has no effect here.
    CheckFault(FileFaults::Op::Rename, to);
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename to", to);
}

bool Remove(const std::filesystem::path& path) {
    CheckFault(FileFaults::Op::Remove, path);
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    // unlink refuses folders with EISDIR on Linux and EPERM elsewhere, but EPERM has other causes
    // too, hence the check. lstat does not follow links, so a link to a folder is not taken for
    // one. rmdir removes only an empty folder.
    if (errno == EISDIR || errno == EPERM) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (::rmdir(path.c_str()) == 0) return true;
            if (errno == ENOENT) return false;
        }
    }
    Fail("remove", path);
}

void Close(int fd, const std::filesystem::path& path) {
    // A failed close still releases the descriptor on Linux; never retry it.
    if (::close(fd) != 0 && errno != EINTR) Fail("close", path);
}

// Accepts -1 as "nothing open" and ignores errors, so handlers can call it without replacing the
// exception in flight.
void CloseQuietly(int fd) noexcept {
    if (fd >= 0) ::close(fd);
}

}  // namespace Seam
}  // namespace Support
