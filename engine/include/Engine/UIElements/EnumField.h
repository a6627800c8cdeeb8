#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/UIElements/BaseField.h"

namespace Engine::UIElements {

// A choice among the names of an enumeration; the value is the index of the chosen name. The stand-in
// has no drop-down: a click moves to the next name (wrapping).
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

protected:
    void OnValueChanged() override;

private:
    std::vector<std::string> names_;
    std::shared_ptr<TextElement> text_;
};

}  // namespace Engine::UIElements
