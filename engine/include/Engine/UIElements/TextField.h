#pragma once

#include <memory>
#include <string>

#include "Engine/UIElements/BaseField.h"

namespace Engine::UIElements {

// A single-line text input with its label. A press focuses it; typed characters and Backspace edit
// the value, each edit sending a change event.
class TextField final : public BaseField<std::string> {
public:
    explicit TextField(std::string label = {});
    std::string_view typeName() const noexcept override { return "TextField"; }
    const std::string& text() const noexcept { return value(); }
    // The inner element holding the text ("unity-text-input").
    TextElement& textInput() noexcept { return *input_; }
    bool isDelayed = false;  // when set, the change is sent on Return or when focus leaves

protected:
    void OnValueChanged() override;

private:
    void Edit(std::string next);
    std::shared_ptr<TextElement> input_;
    std::string pending_;
    bool editing_ = false;
};

}  // namespace Engine::UIElements
