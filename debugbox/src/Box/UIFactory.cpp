/*
 * Creates the box's UI elements with their shared look already applied: white text unless a
 * creator overrides it, font sizes from 24 to 28, and class names for tabs and buttons. Labels,
 * tabs and buttons go through the Text template, which sets alignment, colour and size; toggles,
 * enum fields and text fields style their own parts. Each call returns a new element that the
 * caller can restyle and must add to a tree itself.
 */
#include "UI/UIFactory.h"

namespace UI {

using namespace Engine::UIElements;

namespace {
constexpr Engine::Color White{1, 1, 1, 1};

template <class T>
std::shared_ptr<T> Text(TextAnchor anchor, float size, bool bold) {
    auto element = std::make_shared<T>();
    element->style().unityTextAlign = anchor;
    element->style().color = White;
    element->style().fontSize = size;
    if (bold) element->style().unityFontStyle = FontStyle::Bold;
    return element;
}
}  // namespace

std::shared_ptr<Label> UIFactory::CreateTitleLabel() {
    auto label = Text<Label>(TextAnchor::MiddleLeft, 28, true);
    label->style().unityTextOutlineColor = Engine::Color{0, 0, 0, 1};
    label->style().unityTextOutlineWidth = 0.5f;
    return label;
}

std::shared_ptr<Label> UIFactory::CreateSubLabel() {
    auto label = Text<Label>(TextAnchor::MiddleLeft, 26, true);
    // Replaces the white that Text has just set, so this must follow the call.
    label->style().color = Engine::Color{0.5f, 0.5f, 0.5f, 1};
    return label;
}

std::shared_ptr<Label> UIFactory::CreateLabel() {
    return Text<Label>(TextAnchor::MiddleLeft, 24, false);
}

std::shared_ptr<Button> UIFactory::CreateTab() {
    auto tab = Text<Button>(TextAnchor::MiddleCenter, 26, true);
    tab->AddToClassList("TabBar");
    return tab;
}

std::shared_ptr<Button> UIFactory::CreateButton() {
    auto button = Text<Button>(TextAnchor::MiddleCenter, 24, false);
    button->style().maxHeight = Length::Pixels(40);
    button->AddToClassList("CommonButton");
    return button;
}

std::shared_ptr<Toggle> UIFactory::CreateToggle() {
    auto toggle = std::make_shared<Toggle>();
    toggle->style().fontSize = 24;
    toggle->style().color = White;
    // Starts switched on without raising a change event; a caller that wants another state has to
    // set it.
    toggle->SetValueWithoutNotify(true);
    return toggle;
}

std::shared_ptr<EnumField> UIFactory::CreateEnumField() {
    auto field = std::make_shared<EnumField>();
    Label& label = field->labelElement();
    // A zero minimum lets the label take no more room than its text needs.
    label.style().minWidth = Length::Pixels(0);
    label.style().fontSize = 24;
    label.style().color = White;
    return field;
}

std::shared_ptr<TextField> UIFactory::CreateTextField() {
    auto field = std::make_shared<TextField>();
    field->style().unityTextAlign = TextAnchor::MiddleLeft;
    field->style().color = Engine::Color{0, 0, 0, 1};
    field->style().fontSize = 24;
    field->style().flexGrow = 1;
    field->style().backgroundColor = White;
    field->style().SetBorderRadius(12);
    field->labelElement().style().marginLeft = 6;
    TextElement& input = field->textInput();
    input.style().paddingTop = 0;
    input.style().paddingBottom = 0;
    // The inner input is made transparent so that the white, rounded background of the outer field
    // shows through; the black text relies on that background.
    input.style().backgroundColor = Engine::Color{0, 0, 0, 0};
    input.style().borderColor = Engine::Color{0, 0, 0, 0};
    return field;
}

}  // namespace UI
