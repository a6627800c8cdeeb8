#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Support {

// A file open for positioned reads and writes, for logs that are appended to and patched in place.
// Opening creates a missing file (and syncs its folder so the new entry survives a crash) and never
// truncates an existing one. Writes reach the disk only up to the last Flush(). Not synchronised: one
// user at a time. Failures raise Support::IoError; all calls go through Support::FileFaults.
class RandomAccessFile {
public:
    explicit RandomAccessFile(std::filesystem::path path);
    ~RandomAccessFile();

    RandomAccessFile(RandomAccessFile&& other) noexcept;
    RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    // Writes all of `bytes` at `offset`; writing past the end extends the file.
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void WriteAt(std::uint64_t offset, std::string_view bytes);

    // Reads up to buffer.size() bytes at `offset`; fewer only at the end of the file.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

    // Makes the written data durable (fdatasync).
    void Flush();

    // Cuts or extends the file to `size` bytes.
    void Truncate(std::uint64_t size);

    std::uint64_t Size() const;
    const std::filesystem::path& Path() const noexcept { return path_; }
    bool IsOpen() const noexcept { return fd_ >= 0; }

    // Closes the file; later calls raise IoError (EBADF). The destructor closes too.
    void Close();

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace Support
