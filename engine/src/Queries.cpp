/*
 * Static getters and setters over the QueryState of the running engine, which stands in for the
 * real screen, quality settings and memory figures. Most take its lock, copy one value in or out
 * and let go. The lock is not recursive, so functions that build on others call them without
 * holding it. The unload and collect calls only count themselves and run a callback that was set
 * beforehand.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Application.h"
#include "Engine/GC.h"
#include "Engine/Profiling/Profiler.h"
#include "Engine/QualitySettings.h"
#include "Engine/Resolution.h"
#include "Engine/Resources.h"
#include "Engine/Screen.h"
#include "EngineState.h"

namespace Engine {

namespace {
detail::QueryState& Queries() {
    // The state lives as long as the engine; the facades are called while it runs.
    return detail::RequireState()->queries;
}

// Effects run outside the lock, so they may set the counters.
void RunEffect(std::function<void()> detail::QueryState::*effect, int detail::QueryState::*calls) {
    auto& q = Queries();
    std::function<void()> run;
    {
        std::lock_guard lock(q.mutex);
        // Counted even if no effect is set, and before the effect runs, so an effect that reads
        // the counter sees its own call included.
        ++(q.*calls);
        // A copy, so an effect may replace itself through its setter while it is running.
        run = q.*effect;
    }
    if (run) run();
}
}  // namespace

std::string Resolution::ToString() const {
    return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
}

// ---- Screen ----

bool Screen::fullScreen() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    q.fullScreen = fullScreen;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Size and mode are set in two separate steps, so another thread can see the new size with the
    // old mode in between.
    SetResolution(width, height);
    SetFullScreen(fullScreen);
}
Resolution Screen::currentResolution() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    // width() and height() are called with the lock held, so they must not take it themselves.
    return {width(), height(), q.refreshRate};
}

// ---- Application ----

std::string Application::productName() {
    return detail::RequireState()->options.productName;
}
std::string Application::companyName() {
    return detail::RequireState()->options.companyName;
}
std::string Application::unityVersion() {
    return detail::RequireState()->options.engineVersion;
}

// ---- QualitySettings ----

std::vector<std::string> QualitySettings::names() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.qualityNames;
}
int QualitySettings::GetQualityLevel() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.qualityLevel;
}
void QualitySettings::SetQualityLevel(int index) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    // The size is cast to int before 1 is taken off, so an empty list gives -1, raised to 0, and
    // not a wrapped unsigned value. This also keeps the upper bound of the clamp from falling
    // below the lower one.
    const int last = std::max(static_cast<int>(q.qualityNames.size()) - 1, 0);
    // Out-of-range levels move to the nearest end: with three names, 7 becomes 2 and -1 becomes 0.
    q.qualityLevel = std::clamp(index, 0, last);
}
void QualitySettings::DecreaseLevel() {
    // Stops at the lowest level because SetQualityLevel clamps; IncreaseLevel stops at the highest
    // the same way. Reading and writing are two separate locks.
    SetQualityLevel(GetQualityLevel() - 1);
}
void QualitySettings::IncreaseLevel() {
    SetQualityLevel(GetQualityLevel() + 1);
}
void QualitySettings::SetNames(std::vector<std::string> names) {
    {
        auto& q = Queries();
        std::lock_guard lock(q.mutex);
        q.qualityNames = std::move(names);
    }
    // Sets the current level again to clamp it to the new list: level 5 with three new names
    // becomes 2. The block above has to end first, as both calls take the lock.
    SetQualityLevel(GetQualityLevel());
}

// ---- Memory ----

void Resources::UnloadUnusedAssets() {
    RunEffect(&detail::QueryState::unloadEffect, &detail::QueryState::unloadCalls);
}
int Resources::UnloadUnusedAssetsCalls() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.unloadCalls;
}

void GC::Collect() {
    // Frees nothing by itself: what changes in the memory figures is up to the effect.
    RunEffect(&detail::QueryState::collectEffect, &detail::QueryState::collectCalls);
}
int GC::CollectionCalls() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.collectCalls;
}
void GC::SetCollectEffect(std::function<void()> effect) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    q.collectEffect = std::move(effect);
}

namespace Profiling {

std::int64_t Profiler::GetTotalReservedMemoryLong() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.reserved;
}
std::int64_t Profiler::GetTotalAllocatedMemoryLong() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.allocated;
}
std::int64_t Profiler::GetTotalUnusedReservedMemoryLong() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    // Never negative: 100 reserved and 130 allocated gives 0. Both figures are read under one
    // lock, so they come from the same SetMemory call.
    return std::max<std::int64_t>(q.reserved - q.allocated, 0);
}
std::int64_t Profiler::GetMonoHeapSizeLong() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.monoHeap;
}
std::int64_t Profiler::GetMonoUsedSizeLong() {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    return q.monoUsed;
}
void Profiler::SetMemory(std::int64_t reserved, std::int64_t allocated) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    // The figures are stored as given, without checking that allocated fits into reserved.
    // SetMonoMemory treats its pair the same way.
    q.reserved = reserved;
    q.allocated = allocated;
}
void Profiler::SetMonoMemory(std::int64_t heapSize, std::int64_t usedSize) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    q.monoHeap = heapSize;
    q.monoUsed = usedSize;
}
void Profiler::SetUnloadEffect(std::function<void()> effect) {
    auto& q = Queries();
    std::lock_guard lock(q.mutex);
    // This is the callback Resources::UnloadUnusedAssets runs; an empty one leaves that call
    // merely counting.
    q.unloadEffect = std::move(effect);
}

}  // namespace Profiling

}  // namespace Engine
