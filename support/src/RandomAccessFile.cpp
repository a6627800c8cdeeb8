/*
 * Reads and writes byte ranges at given offsets of one file that stays open. The constructor opens
 * or creates the file, and from then on the object alone owns the descriptor until Close, a move
 * or the destructor gives it up. A descriptor of -1 means that nothing is open; the path is kept
 * for error reports.
 */
#include "Support/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "FileSeam.h"
#include "Support/File.h"

namespace Support {

RandomAccessFile::RandomAccessFile(std::filesystem::path path) : path_(std::move(path)) {
    try {
        fd_ = Seam::Open(path_, O_RDWR);
    } catch (const FileNotFoundError&) {
        // A new file: make its folder entry durable too, or a crash could lose the whole log.
        try {
            // O_EXCL makes this fail if the file has appeared since the first open, so the folder
            // sync below runs just for a file created here.
            fd_ = Seam::Open(path_, O_RDWR | O_CREAT | O_EXCL, 0644);
        } catch (const IoError& e) {
            if (e.code().value() != EEXIST) throw;
            fd_ = Seam::Open(path_, O_RDWR);  // created by someone else meanwhile
            return;
        }
        try {
            std::filesystem::path dir = path_.parent_path();
            File::FsyncDir(dir.empty() ? std::filesystem::path(".") : dir);
        } catch (...) {
            // The destructor does not run for a constructor that throws, so the descriptor would
            // leak without this.
            Seam::CloseQuietly(fd_);
            fd_ = -1;
            throw;
        }
    }
}

RandomAccessFile::~RandomAccessFile() {
    Seam::CloseQuietly(fd_);
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
    if (this != &other) {
        Seam::CloseQuietly(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void RandomAccessFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    Seam::PWriteAll(fd_, path_, offset, bytes.data(), bytes.size());
}

void RandomAccessFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    Seam::PWriteAll(fd_, path_, offset, bytes.data(), bytes.size());
}

std::size_t RandomAccessFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const std::size_t n =
            Seam::PRead(fd_, path_, offset + done, buffer.data() + done, buffer.size() - done);
        // A short read is continued; zero means the end of the file. With 10 bytes in the file,
        // offset 6 and a buffer of 8, the passes give 4 and then 0, and the result is 4.
        if (n == 0) break;
        done += n;
    }
    return done;
}

void RandomAccessFile::Flush() {
    Seam::Fdatasync(fd_, path_);
}

void RandomAccessFile::Truncate(std::uint64_t size) {
    Seam::Ftruncate(fd_, path_, size);
}

std::uint64_t RandomAccessFile::Size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoError(errno, "stat", path_);
    return static_cast<std::uint64_t>(st.st_size);
}

void RandomAccessFile::Close() {
    if (fd_ < 0) return;
    // fd_ is cleared before the call, so when Close raises, the destructor cannot close a number
    // that may already belong to another file.
    Seam::Close(std::exchange(fd_, -1), path_);
}

}  // namespace Support
