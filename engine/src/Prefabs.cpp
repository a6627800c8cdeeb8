/*
 * Maps names to builder functions in one registry shared by the whole process, and runs a builder
 * to make a GameObject.
 */
#include "Engine/Prefabs.h"

#include <map>
#include <mutex>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"

namespace Engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Prefabs::Builder, std::less<>> builders;
};

Registry& State() {
    static Registry registry;
    static std::once_flag resetOnce;
    // The first use also registers a process reset that empties the registry. Done once, so later
    // calls do not pile up further reset callbacks.
    std::call_once(resetOnce, [] {
        GameEngine::RegisterProcessReset([] {
            std::lock_guard lock(State().mutex);
            State().builders.clear();
        });
    });
    return registry;
}

}  // namespace

void Prefabs::Register(std::string name, Builder builder) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    // Registering a name again replaces its builder.
    registry.builders.insert_or_assign(std::move(name), std::move(builder));
}

bool Prefabs::Contains(std::string_view name) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    return registry.builders.find(name) != registry.builders.end();
}

GameObject* Prefabs::Instantiate(std::string_view name) {
    Builder builder;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        auto it = registry.builders.find(name);
        if (it == registry.builders.end()) return nullptr;
        // Copied so the builder runs with the lock released: it may then register or instantiate
        // other prefabs itself, which would otherwise lock the same mutex twice.
        builder = it->second;
    }
    // An empty builder gives null, just like an unknown name.
    return builder ? builder() : nullptr;
}

}  // namespace Engine
