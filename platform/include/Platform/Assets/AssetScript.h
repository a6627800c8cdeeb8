#pragma once

#include <optional>
#include <string>

namespace Platform::Assets {

// How the stand-in answers loads of one asset: after how many engine frames, and with which error
// (none: the load succeeds).
struct AssetScript {
    int frames = 1;
    std::optional<std::string> error;
};

}  // namespace Platform::Assets
