#pragma once

#include <cstdint>
#include <functional>

namespace Engine::Profiling {

// The engine's memory counters, in bytes, from the engine's options; a test or the host may set
// them and script what unloading assets does to them. Any thread.
class Profiler {
public:
    static std::int64_t GetTotalReservedMemoryLong();
    static std::int64_t GetTotalAllocatedMemoryLong();
    static std::int64_t GetTotalUnusedReservedMemoryLong();  // reserved - allocated, at least 0
    static std::int64_t GetMonoHeapSizeLong();
    static std::int64_t GetMonoUsedSizeLong();

    static void SetMemory(std::int64_t reserved, std::int64_t allocated);
    static void SetMonoMemory(std::int64_t heapSize, std::int64_t usedSize);
    // What Resources::UnloadUnusedAssets does besides being counted (null: nothing).
    static void SetUnloadEffect(std::function<void()> effect);
};

}  // namespace Engine::Profiling
