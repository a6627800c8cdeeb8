#include "Foundation/GameServices/SettingStore.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/GameServiceLogger.h"

namespace Foundation::GameServices {

namespace {

struct Store {
    std::mutex mutex;
    std::vector<std::pair<std::type_index, std::shared_ptr<SettingsObject>>> entries;
    std::unordered_map<std::type_index, std::size_t> index;
};

Store& GetStore() {
    static Store store;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { SettingStore::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return store;
}

// Caller holds the lock.
void Put(Store& store, std::type_index type, std::shared_ptr<SettingsObject> settings) {
    if (auto it = store.index.find(type); it != store.index.end()) {
        store.entries[it->second].second = std::move(settings);
        return;
    }
    store.index.emplace(type, store.entries.size());
    store.entries.emplace_back(type, std::move(settings));
}

}  // namespace

void SettingStore::Store(std::type_index type, std::shared_ptr<SettingsObject> settings,
                         const std::string& name) {
    {
        auto& store = GetStore();
        std::lock_guard lock(store.mutex);
        Put(store, type, std::move(settings));
    }
    // Outside the lock: the default logger peeks at the store when it is made.
    GameServiceLogger::Default().Log("注册Settings配置：" + name, LogLevel::Info);
}

std::shared_ptr<SettingsObject> SettingStore::Find(std::type_index type) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    auto it = store.index.find(type);
    return it == store.index.end() ? nullptr : store.entries[it->second].second;
}

std::shared_ptr<SettingsObject> SettingStore::FindOrAdd(
    std::type_index type, const std::function<std::shared_ptr<SettingsObject>()>& make) {
    if (auto found = Find(type)) return found;
    // Made outside the lock: a settings constructor may load other settings.
    auto made = make();
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    if (auto it = store.index.find(type); it != store.index.end()) return store.entries[it->second].second;
    Put(store, type, made);
    return made;
}

std::vector<std::shared_ptr<SettingsObject>> SettingStore::GetAllSettings() {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    std::vector<std::shared_ptr<SettingsObject>> all;
    all.reserve(store.entries.size());
    for (const auto& entry : store.entries) all.push_back(entry.second);
    return all;
}

void SettingStore::ResetForTests() {
    std::vector<std::pair<std::type_index, std::shared_ptr<SettingsObject>>> released;
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    released.swap(store.entries);
    store.index.clear();
}

}  // namespace Foundation::GameServices
