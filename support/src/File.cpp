#include "Support/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "FileSeam.h"

namespace Support::File {
namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Creates a fresh scratch file beside `target`. The name carries the pid and a per-process counter,
// and a name that a crashed process left behind is skipped, never reused.
int CreateScratch(const std::filesystem::path& target, std::filesystem::path& scratch) {
    static std::atomic<std::uint64_t> counter{0};
    for (int attempt = 0;; ++attempt) {
        scratch = target;
        scratch += "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + ".new";
        try {
            return Seam::Open(scratch, O_WRONLY | O_CREAT | O_EXCL, 0644);
        } catch (const IoError& e) {
            if (e.code().value() != EEXIST || attempt >= 100) throw;
        }
    }
}

// Fills a fresh scratch file through `fill(fd, scratchPath)`, makes it durable and renames it over
// `target`. Any failure before the rename removes the scratch file (unless the seam has "crashed").
template <typename Fill>
void ReplaceWith(const std::filesystem::path& target, Fill fill) {
    std::filesystem::path scratch;
    int fd = CreateScratch(target, scratch);
    try {
        fill(fd, scratch);
        Seam::Fsync(fd, scratch);
        const int closing = fd;
        fd = -1;
        Seam::Close(closing, scratch);
        Seam::Rename(scratch, target);
    } catch (...) {
        Seam::CloseQuietly(fd);
        try {
            Seam::Remove(scratch);
        } catch (...) {
            // The original failure is the one to report.
        }
        throw;
    }
    FsyncDir(FolderOf(target));
}

void WriteBytes(const std::filesystem::path& target, const void* data, std::size_t size) {
    ReplaceWith(target, [&](int fd, const std::filesystem::path& scratch) {
        Seam::WriteAll(fd, scratch, data, size);
    });
}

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

std::string ReadAll(const std::filesystem::path& path) {
    return ReadWhole<std::string>(path);
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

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
        if (error == EINVAL || error == ENOTSUP) return;
        throw;
    }
    Seam::Close(fd, dir);
}

}  // namespace Support::File
