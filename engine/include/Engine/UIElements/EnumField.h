#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/UIElements/BaseField.h"

namespace Engine::UIElements {

// A choice among the names of an enumeration; the value is the index of the chosen name. A click
// opens a drop-down menu over the panel (an element named "unity-enum-field__menu" with one button
// per name); choosing a name sets the value and closes it, a press anywhere else closes it unchanged.
class EnumField final : public BaseField<int> {
public:
    explicit EnumField(std::string label = {});
    std::string_view typeName() const noexcept override { return "EnumField"; }

    // The names in declaration order and the starting index.
    void Init(std::vector<std::string> names, int index = 0);
    const std::vector<std::string>& names() const noexcept { return names_; }
    // The chosen name, or the empty text when none.
    std::string valueName() const;
    TextElement& textElement() noexcept { return *text_; }
    // The open menu's outer layer (covering the panel), or null.
    VisualElement* menu() const noexcept { return menu_.get(); }
    void CloseMenu();

protected:
    void OnValueChanged() override;
    // A field that leaves its panel takes its menu along.
    void OnDetachFromPanel() override { CloseMenu(); }

private:
    void OpenMenu();
    std::vector<std::string> names_;
    std::shared_ptr<TextElement> text_;
    std::shared_ptr<VisualElement> menu_;
};

}  // namespace Engine::UIElements
