#pragma once

#include <memory>
#include <string_view>

#include "Engine/Object.h"
#include "Engine/ResourceRequest.h"

namespace Engine {

// Text assets from the options' resourcesPath, named like the engine names them: a relative path
// with '/' and without extension ("Configs/ads" finds Configs/ads.json, .txt, .bytes, ...). Paths
// that leave the folder are refused. Main thread.
class Resources {
public:
    static std::shared_ptr<Object> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // Completes during the frame LoadFrames() steps from now.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // How many frames an asynchronous load takes (default 1; 0 completes at once).
    static void SetLoadFrames(int frames);
    static int LoadFrames();

    // Frees assets nothing uses any more: counted, and the memory counters follow the scripted effect
    // (Profiling::Profiler::SetUnloadEffect).
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCalls();
};

}  // namespace Engine
