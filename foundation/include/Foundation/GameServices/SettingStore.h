#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Foundation/GameServices/SettingsObject.h"
#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

// The process-wide settings objects, one per settings type, in the order their types first arrived.
// Replacing a type's object keeps its place. Any thread may use it.
class SettingStore {
public:
    // Absent object: nothing. Else stores it under T and writes "注册Settings配置：" + T's name.
    template <class T>
    static void RegisterSettings(std::shared_ptr<T> settings) {
        static_assert(std::is_base_of_v<SettingsObject, T>, "settings types derive from SettingsObject");
        if (!settings) return;
        Store(typeid(T), std::move(settings), TypeName<T>());
    }

    // The stored object of T; when none, a new one with T's defaults, which is kept.
    template <class T>
    static std::shared_ptr<T> ResolveSettings() {
        static_assert(std::is_base_of_v<SettingsObject, T>, "settings types derive from SettingsObject");
        return std::static_pointer_cast<T>(FindOrAdd(typeid(T), [] { return std::make_shared<T>(); }));
    }
    // The same for plain settings records.
    template <class T>
    static std::shared_ptr<T> ResolveSettings2() {
        return ResolveSettings<T>();
    }

    // The stored object of T, or nullptr; creates nothing.
    template <class T>
    static std::shared_ptr<T> TryGetSettings() {
        return std::static_pointer_cast<T>(Find(typeid(T)));
    }

    // A new list of every stored object, in order.
    static std::vector<std::shared_ptr<SettingsObject>> GetAllSettings();

    static void ResetForTests();

private:
    static void Store(std::type_index type, std::shared_ptr<SettingsObject> settings,
                      const std::string& name);
    static std::shared_ptr<SettingsObject> Find(std::type_index type);
    static std::shared_ptr<SettingsObject> FindOrAdd(
        std::type_index type, const std::function<std::shared_ptr<SettingsObject>()>& make);
};

}  // namespace Foundation::GameServices
