#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace Support {

// A failed file operation: the errno (as std::system_category) and the path it concerned.
class IoError : public std::system_error {
public:
    IoError(int errorNumber, const std::string& operation, const std::filesystem::path& path)
        : std::system_error(errorNumber, std::system_category(), operation + " '" + path.string() + "'"),
          path_(path) {}

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

// The file to read does not exist; code() is errc::no_such_file_or_directory.
class FileNotFoundError : public IoError {
public:
    FileNotFoundError(const std::string& operation, const std::filesystem::path& path)
        : IoError(ENOENT, operation, path) {}
};

// Raised by the fault seam when a test "kills" the process part-way through a write. Everything on disk
// is left as a crash would leave it, and every later file operation raises this again until the test
// resets the seam, so that no clean-up code can tidy up what a real crash would have left behind.
class SimulatedCrash : public IoError {
public:
    SimulatedCrash(const std::string& operation, const std::filesystem::path& path)
        : IoError(EIO, "simulated crash during " + operation, path) {}
};

}  // namespace Support
