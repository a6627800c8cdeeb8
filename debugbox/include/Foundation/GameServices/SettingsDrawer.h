#pragma once

#include <memory>
#include <string>

#include "Foundation/GameServices/SettingsObject.h"

namespace Engine::UIElements {
class VisualElement;
}

namespace Foundation::GameServices {

// "SettingsFooSetting" -> "Foo": every "Settings", then every "Setting", removed from the name.
std::string SettingsTitle(const std::string& typeName);

// One settings object's page, read-only: its text form.
class SettingsDrawer {
public:
    explicit SettingsDrawer(std::shared_ptr<SettingsObject> settings);
    const std::shared_ptr<SettingsObject>& Settings() const noexcept { return settings_; }
    const std::string& Title() const noexcept { return title_; }
    // A wrapping label with the object's text form.
    void DrawGUI(Engine::UIElements::VisualElement& parent) const;

private:
    std::shared_ptr<SettingsObject> settings_;
    std::string title_;
};

class LegacySettingsDrawer {
public:
    explicit LegacySettingsDrawer(std::shared_ptr<SettingsObject> settings);
    const std::shared_ptr<SettingsObject>& Settings() const noexcept { return settings_; }
    const std::string& Title() const noexcept { return title_; }
    // A plain label with the object's text form, in the current immediate-mode pass.
    void DrawGUI() const;

private:
    std::shared_ptr<SettingsObject> settings_;
    std::string title_;
};

}  // namespace Foundation::GameServices
