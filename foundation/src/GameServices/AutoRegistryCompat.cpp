/*
 * Holds one process-wide callback behind a mutex and calls it with an engine load phase; setting
 * another replaces it, and a process reset clears it.
 */
#include "Foundation/GameServices/AutoRegistryCompat.h"

#include <mutex>

namespace Foundation::GameServices {

namespace {

struct RegistryEntry {
    std::mutex mutex;
    AutoRegistryCompat::Entry entry;
};

RegistryEntry& Get() {
    static RegistryEntry state;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { AutoRegistryCompat::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void AutoRegistryCompat::SetAutoRegistry(Entry entry) {
    auto& state = Get();
    std::lock_guard lock(state.mutex);
    state.entry = std::move(entry);
}

bool AutoRegistryCompat::HasAutoRegistry() {
    auto& state = Get();
    std::lock_guard lock(state.mutex);
    return static_cast<bool>(state.entry);
}

void AutoRegistryCompat::CallWithLoadType(Engine::LoadPhase phase) {
    // The entry is copied under the lock and called after its release, so it may call back into
    // this class without deadlocking on the non-recursive mutex.
    Entry entry;
    {
        auto& state = Get();
        std::lock_guard lock(state.mutex);
        entry = state.entry;
    }
    if (entry) entry(phase);
}

void AutoRegistryCompat::ResetForTests() {
    auto& state = Get();
    std::lock_guard lock(state.mutex);
    state.entry = nullptr;
}

}  // namespace Foundation::GameServices
