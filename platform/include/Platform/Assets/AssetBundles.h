#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Assets/AssetPackage.h"
#include "Platform/Assets/GameAsyncOperation.h"
#include "Platform/Common/Journal.h"

namespace Platform::Assets {

// Stand-in of the asset-bundle package's entry: packages by name and the operation system that runs
// the game's asynchronous operations once per engine frame. Every call is journaled (service
// "assets"). Everything is cleared when an engine ends; the load handles still held then are counted
// (HandlesLeftAtLastEnd) and reported as a console warning. Main thread.
class AssetBundles {
public:
    // The package of that name, made empty when new.
    static AssetPackage& CreatePackage(const std::string& name);
    // Null (with an error line) when no package has that name.
    static AssetPackage* GetPackage(std::string_view name);

    // Begins the operation now (OnStart) and updates it every frame until it ends.
    static void StartOperation(std::shared_ptr<GameAsyncOperation> operation);
    static std::size_t RunningOperations();

    // Load handles made and not released yet in this engine's life.
    static std::size_t LiveHandles();
    static std::size_t HandlesLeftAtLastEnd();

    static Platform::Journal& Journal();

    // Forgets packages, operations and the journal; counts the live handles. The engine runs it at its end.
    static void Reset();

    // For the handles.
    static void HandleMade();
    static void HandleReleased(unsigned generation);
    static unsigned Generation();
    // For the frame driver.
    static void UpdateOperations();
};

}  // namespace Platform::Assets
