#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tasks/Task.h"

namespace Foundation::Archive {

// Whole-file helpers on the default executor. A missing file or an I/O error faults the task
// (Support::FileNotFoundError, Support::IoError).
class ArchiveFiles {
public:
    ArchiveFiles() = delete;

    static Tasks::Task<std::vector<std::uint8_t>> ToBytesAsync(std::string filePath);
    // Replaces the file whole (scratch file, fsync, rename): a kill leaves the old bytes or the new ones.
    static Tasks::Task<> WriteBytesAsync(std::string filePath, std::vector<std::uint8_t> bytes);
};

}  // namespace Foundation::Archive
