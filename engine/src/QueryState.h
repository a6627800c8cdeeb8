#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"

namespace Engine::EventSystems {
class IRaycaster;
}

namespace Engine::detail {

// The scriptable device queries of one engine: screen mode, quality level, memory counters and the
// registered pointer raycasters. Guarded by one lock; the facades copy out what they return.
struct QueryState {
    std::mutex mutex;
    bool fullScreen = true;
    int refreshRate = 60;
    std::vector<std::string> qualityNames;
    int qualityLevel = 0;
    std::int64_t reserved = 0, allocated = 0, monoHeap = 0, monoUsed = 0;
    int unloadCalls = 0;
    int collectCalls = 0;
    std::function<void()> unloadEffect;
    std::function<void()> collectEffect;
    std::vector<EventSystems::IRaycaster*> raycasters;  // main thread

    void Init(const EngineOptions& options) {
        fullScreen = options.fullScreen;
        refreshRate = options.screenRefreshRate;
        qualityNames = options.qualityNames;
        qualityLevel = qualityNames.empty() ? 0 : std::clamp(options.qualityLevel, 0, static_cast<int>(qualityNames.size()) - 1);
        reserved = options.reservedMemory;
        allocated = options.allocatedMemory;
        monoHeap = options.monoHeapSize;
        monoUsed = options.monoUsedSize;
    }
};

}  // namespace Engine::detail
