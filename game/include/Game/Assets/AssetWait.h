#pragma once

#include <memory>

#include "Platform/Assets/AssetHandle.h"

namespace Game {

// Blocks until the handle's load is complete and hands the same handle back. Safe on the main
// thread: the package finishes the load synchronously. A null handle comes back as it is.
class AssetWait {
public:
    static std::shared_ptr<Platform::Assets::AssetHandle> WaitForCompletion(
        std::shared_ptr<Platform::Assets::AssetHandle> handle);
};

}  // namespace Game
