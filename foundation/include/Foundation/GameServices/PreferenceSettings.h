#pragma once

#include <memory>

#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/GameServices/SettingsObject.h"
#include "Tasks/AtomicEvent.h"

namespace Foundation::GameServices {

// Base of the settings assets (objects an editor could also edit as project files).
template <class T>
class PreferenceSettings : public SettingsObject {
public:
    // The registered object of T, else a new one with its defaults, kept for later loads.
    static std::shared_ptr<T> LoadSettings() { return SettingStore::ResolveSettings<T>(); }

    // Raised by OnValidate with the object itself.
    Tasks::AtomicEvent<T&> OnSettingsChanged;

    // The editor calls this after the asset was edited.
    void OnValidate() { OnSettingsChanged.Invoke(static_cast<T&>(*this)); }
    virtual bool IsValid() const { return true; }

protected:
    PreferenceSettings() = default;
};

}  // namespace Foundation::GameServices
