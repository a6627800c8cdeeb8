/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "Engine/TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

TempFolder::TempFolder(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1)) + "-" + std::to_string(stamp % 1000000));
        std::error_code error;
        // create_directory returns false when the name already exists, so a folder made by someone
        // else is not adopted; the next attempt differs by its counter value.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("Cannot create a temporary folder under " + base.string());
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Engine
