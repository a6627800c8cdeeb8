#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// object goes. Tests use it as a persistent data folder that outlives one engine.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "sorvex");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine
