/*
 * Shows a settings object as text, in a UI element or through IMGUI, under a title made from its
 * type name. A null object gives an empty title and empty text.
 */
#include "Foundation/GameServices/SettingsDrawer.h"

#include "Engine/IMGUI/GUILayout.h"
#include "Foundation/TypeName.h"
#include "UI/UIFactory.h"

namespace Foundation::GameServices {

namespace {
void RemoveAll(std::string& text, const std::string& word) {
    // Each search resumes where the last word was cut out. The word must not be empty, or the loop
    // would never end.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

std::string TitleOf(const std::shared_ptr<SettingsObject>& settings) {
    return settings ? SettingsTitle(TypeNameOf(*settings)) : std::string();
}
}  // namespace

std::string SettingsTitle(const std::string& typeName) {
    std::string title = typeName;
    // The longer word goes first: "AudioSettings" becomes "Audio", while removing "Setting" first
    // would leave "Audios".
    RemoveAll(title, "Settings");
    RemoveAll(title, "Setting");
    return title;
}

// The title reads the member, as the parameter has been moved from, so settings_ must be declared
// before title_.
SettingsDrawer::SettingsDrawer(std::shared_ptr<SettingsObject> settings)
    : settings_(std::move(settings)), title_(TitleOf(settings_)) {}

void SettingsDrawer::DrawGUI(Engine::UIElements::VisualElement& parent) const {
    auto label = UI::UIFactory::CreateLabel();
    label->style().whiteSpace = Engine::UIElements::WhiteSpace::Normal;
    label->SetText(settings_ ? settings_->ToString() : std::string());
    parent.Add(label);
}

LegacySettingsDrawer::LegacySettingsDrawer(std::shared_ptr<SettingsObject> settings)
    : settings_(std::move(settings)), title_(TitleOf(settings_)) {}

void LegacySettingsDrawer::DrawGUI() const {
    Engine::IMGUI::GUILayout::Label(settings_ ? settings_->ToString() : std::string());
}

}  // namespace Foundation::GameServices
