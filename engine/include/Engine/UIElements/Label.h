#pragma once

#include <string>
#include <utility>

#include "Engine/UIElements/TextElement.h"

namespace Engine::UIElements {

// A text for reading (rich text on).
class Label : public TextElement {
public:
    Label() = default;
    explicit Label(std::string text) { SetText(std::move(text)); }
    std::string_view typeName() const noexcept override { return "Label"; }
};

}  // namespace Engine::UIElements
