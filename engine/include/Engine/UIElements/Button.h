#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Event.h"
#include "Engine/UIElements/Manipulator.h"
#include "Engine/UIElements/TextElement.h"

namespace Engine::UIElements {

// A text that reacts to a press and release over it (primary button or touch, no modifier keys).
class Button final : public TextElement {
public:
    Button();
    explicit Button(std::function<void()> onClick);
    std::string_view typeName() const noexcept override { return "Button"; }

    // Raised on every click (the constructor's handler runs first).
    Engine::Event<>& clicked() noexcept { return clicked_; }
    Clickable& clickable() noexcept { return *clickable_; }

private:
    Engine::Event<> clicked_;
    std::shared_ptr<Clickable> clickable_;
};

}  // namespace Engine::UIElements
