#pragma once

#include <memory>

#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/GameServices/SettingsObject.h"

namespace Foundation::GameServices {

// Base of the plain settings records.
template <class T>
class SerializableSettings : public SettingsObject {
public:
    // The registered object of T, else a new one made by its constructor, kept for later loads.
    static std::shared_ptr<T> LoadSettings() { return SettingStore::ResolveSettings2<T>(); }
    virtual bool IsValid() const { return true; }

protected:
    SerializableSettings() = default;
};

}  // namespace Foundation::GameServices
