/*
 * Hands blocking whole-file reads and writes to Tasks::Run.
 */
#include "ArchiveFiles.h"

#include <span>

#include "Support/File.h"
#include "Tasks/Executor.h"

namespace Foundation::Archive {

Tasks::Task<std::vector<std::uint8_t>> ArchiveFiles::ToBytesAsync(std::string filePath) {
    return Tasks::Run([path = std::move(filePath)] { return Support::File::ReadAllBytes(path); });
}

Tasks::Task<> ArchiveFiles::WriteBytesAsync(std::string filePath, std::vector<std::uint8_t> bytes) {
    // The lambda owns path and bytes by move, because the work may outlive this call's parameters.
    return Tasks::Run([path = std::move(filePath), data = std::move(bytes)] {
        Support::File::WriteAtomic(path, std::span<const std::uint8_t>(data));
    });
}

}  // namespace Foundation::Archive
