#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

// An element that shows a text (rich text tags understood when enableRichText is on).
class TextElement : public VisualElement {
public:
    std::string_view typeName() const noexcept override { return "TextElement"; }
    const std::string& text() const noexcept { return text_; }
    virtual void SetText(std::string text);
    void SetEnableRichText(bool on) {
        richText_ = on;
        MarkDirtyLayout();
    }

    bool HasText() const noexcept override { return true; }
    std::string DisplayedText() const override { return text_; }
    bool enableRichText() const noexcept override { return richText_; }

private:
    std::string text_;
    bool richText_ = true;
};

}  // namespace Engine::UIElements
