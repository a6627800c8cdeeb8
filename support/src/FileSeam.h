#pragma once

// The one layer through which Support::File and Support::RandomAccessFile reach the operating system.
// Every call consults the fault script of Support::FileFaults and raises Support::IoError on failure.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Support/FileFaults.h"
#include "Support/IoError.h"

namespace Support::Seam {

// open(2); returns the descriptor. ENOENT raises FileNotFoundError.
int Open(const std::filesystem::path& path, int flags, mode_t mode = 0644);

// Writes all bytes (retrying short writes and EINTR).
void WriteAll(int fd, const std::filesystem::path& path, const void* data, std::size_t size);
void PWriteAll(int fd, const std::filesystem::path& path, std::uint64_t offset, const void* data,
               std::size_t size);

// One read(2) / pread(2), retrying EINTR; 0 at the end of the file.
std::size_t Read(int fd, const std::filesystem::path& path, void* buffer, std::size_t size);
std::size_t PRead(int fd, const std::filesystem::path& path, std::uint64_t offset, void* buffer,
                  std::size_t size);

void Fsync(int fd, const std::filesystem::path& path);
void Fdatasync(int fd, const std::filesystem::path& path);
void Ftruncate(int fd, const std::filesystem::path& path, std::uint64_t size);
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

// unlink(2), or rmdir(2) for a folder; false when nothing was there.
bool Remove(const std::filesystem::path& path);

// close(2); raises on failure, except that the descriptor is gone either way.
void Close(int fd, const std::filesystem::path& path);

// Closes and ignores every failure: for clean-up paths that already report another error.
void CloseQuietly(int fd) noexcept;

}  // namespace Support::Seam
