/*
 * Measures styled text, picks the look for a control's state and turns it into draw commands; it
 * also fills the default skin. Measured sizes include padding, and drawing removes the same
 * padding to place the text, so the two must agree. Drawing adds commands to the current sink in
 * the repaint pass only, with rects, corner radius and font size taken through the GUI matrix.
 */
#include "Engine/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cctype>

#include "Engine/IMGUI/DisplayList.h"
#include "Engine/IMGUI/GUISkin.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/RichText.h"
#include "GUIState.h"

namespace Engine::IMGUI {

const GUIContent& GUIContent::none() {
    static const GUIContent empty;
    return empty;
}

// Code may compare against this object's address to tell that no style was given, as the layout
// groups do, so a copy does not count as none. Stretching is off so that spacers and plain rects
// keep their width.
const GUIStyle& GUIStyle::none() {
    static const GUIStyle style = [] {
        GUIStyle s("none");
        s.stretchWidth = false;
        return s;
    }();
    return style;
}

// The style's own size comes first, then the running system's skin default. The constant serves
// calls made with no system running.
float GUIStyle::EffectiveFontSize() const {
    if (fontSize > 0) return static_cast<float>(fontSize);
    if (auto* s = GUISystem::Current()) return static_cast<float>(s->state().Skin().defaultFontSize);
    return 14.0f;
}

namespace {

const UIElements::ITextMeasurer& Measurer() {
    if (auto* s = GUISystem::Current()) return s->textMeasurer();
    return *UIElements::FixedWidthTextMeasurer::Shared();
}

std::string Shown(const GUIStyle& style, const std::string& text) {
    // Tags take no room on screen, so they are removed before measuring. Drawing keeps them and
    // passes the rich text flag along.
    return style.richText ? RichText::Strip(text) : text;
}

}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    // The final 0 means no wrap width, so a wrapping style is measured unwrapped here as well.
    const Vector2 text = Measurer().Measure(Shown(*this, content.text), EffectiveFontSize(), fontStyle, 0);
    Vector2 size{text.x + padding.horizontal(), text.y + padding.vertical()};
    // A fixed size replaces the whole size, padding included. Without one, a 40 by 16 text with 6
    // of padding on each side gives 52 by 28.
    if (fixedWidth > 0) size.x = fixedWidth;
    if (fixedHeight > 0) size.y = fixedHeight;
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0) return fixedHeight;
    // Text wraps inside the padding: a width of 100 with 2 on each side leaves 96. The floor of 1
    // matters because 0 would switch wrapping off for a very narrow control.
    const float wrap = wordWrap ? std::max(1.0f, width - padding.horizontal()) : 0.0f;
    return Measurer().Measure(Shown(*this, content.text), EffectiveFontSize(), fontStyle, wrap).y + padding.vertical();
}

const GUIStyleState& GUIStyle::StateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
    // A state without a background or text colour of its own falls back to normal.
    const auto pick = [](const GUIStyleState& wanted, const GUIStyleState& fallback) -> const GUIStyleState& {
        return wanted.background.a > 0 || !wanted.backgroundTexture.empty() ? wanted : fallback;
    };
    // The look that the other states fall back to. A control that is on uses onNormal only if that
    // has a background or texture, and normal otherwise.
    const GUIStyleState& base = on ? pick(onNormal, normal) : normal;
    if (isActive) return pick(on ? onActive : active, base);
    // Pressed beats focused and focused beats hovered. A focused control without a focused look
    // gets the base look, even under the pointer.
    if (hasKeyboardFocus) return pick(on ? onFocused : focused, base);
    if (isHover) return pick(on ? onHover : hover, base);
    return base;
}

void GUIStyle::Draw(const Rect& position, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
    auto& s = detail::Current();
    if (!s.isRepaint()) return;
    const GUIStyleState& state = StateFor(isHover, isActive, on, hasKeyboardFocus);
    const Rect screen = s.ToScreen(position);
    // Stored with each command, so a later change of clip or matrix does not affect what is
    // already queued.
    const Rect clip = s.ClipOnScreen();
    const auto fill = [&](DrawCommand::Kind kind, Color color, const std::string& texture) {
        DrawCommand c;
        c.kind = kind;
        c.rect = screen;
        c.clip = clip;
        c.color = s.Tint(s.Tint(color, s.background), s.color);
        c.text = texture;
        c.cornerRadius = cornerRadius * s.matrix.scale.x;
        s.sink->push_back(std::move(c));
    };
    // The colour is queued before the texture, so the texture follows it in the list. A fully
    // transparent background adds no command.
    if (state.background.a > 0) fill(DrawCommand::Kind::Rect, state.background, {});
    if (!state.backgroundTexture.empty()) fill(DrawCommand::Kind::Texture, Color{1, 1, 1, 1}, state.backgroundTexture);
    if (!content.text.empty()) {
        // The offset moves only the text, while the background keeps the full position.
        Rect inner = padding.Remove(position);
        inner.x += contentOffset.x;
        inner.y += contentOffset.y;
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.rect = s.ToScreen(inner);
        // Clipped to the control's rect (padding included), as the engine clips.
        text.clip = clipping == TextClipping::Clip ? screen.Intersect(clip) : clip;
        // When the overlap has no width, the text gets an empty clip at the control's corner.
        if (clipping == TextClipping::Clip && text.clip.width <= 0) text.clip = {screen.x, screen.y, 0, 0};
        text.color = s.Tint(s.Tint(state.textColor, s.content), s.color);
        text.text = content.text;
        text.fontSize = EffectiveFontSize() * s.matrix.scale.y;
        text.fontStyle = fontStyle;
        text.alignment = alignment;
        text.wordWrap = wordWrap;
        text.richText = richText;
        s.sink->push_back(std::move(text));
    }
}

void GUIStyle::Draw(const Rect& position, const GUIContent& content, int controlId, bool on) const {
    auto& s = detail::Current();
    // Id 0 means the control has no id, so it never counts as pressed or focused.
    const bool hot = controlId != 0 && s.hot == controlId;
    // While one control is hot the others do not show hover, so dragging across them does not
    // light them up.
    const bool over = s.enabled && s.HitTest(position) && (s.hot == 0 || hot);
    Draw(position, content, over, hot, on, controlId != 0 && s.keyboard == controlId);
}

// Skin

namespace {

GUIStyleState State(Color background, Color text) {
    GUIStyleState s;
    s.background = background;
    s.textColor = text;
    return s;
}

}  // namespace

GUISkin::GUISkin() {
    const Color text{0.86f, 0.86f, 0.86f, 1};
    const Color white{1, 1, 1, 1};

    label = GUIStyle("label");
    label.normal = State({0, 0, 0, 0}, text);
    label.padding = {2, 2, 1, 2};
    label.margin = {4, 4, 2, 2};
    // Makes automatic labels take their height from the width they are given.
    label.wordWrap = true;

    button = GUIStyle("button");
    button.normal = State({0.27f, 0.27f, 0.27f, 1}, text);
    button.hover = State({0.33f, 0.33f, 0.33f, 1}, white);
    button.active = State({0.18f, 0.18f, 0.18f, 1}, white);
    button.onNormal = State({0.22f, 0.35f, 0.55f, 1}, white);
    button.onHover = State({0.26f, 0.40f, 0.62f, 1}, white);
    button.onActive = State({0.18f, 0.30f, 0.48f, 1}, white);
    button.padding = {6, 6, 3, 3};
    button.margin = {4, 4, 2, 2};
    button.alignment = TextAnchor::MiddleCenter;
    button.cornerRadius = 3;

    toggle = GUIStyle("toggle");
    toggle.normal = State({0, 0, 0, 0}, text);
    toggle.onNormal = State({0, 0, 0, 0}, white);
    toggle.padding = {18, 2, 1, 2};
    toggle.margin = {4, 4, 2, 2};
    toggle.alignment = TextAnchor::MiddleLeft;

    textField = GUIStyle("textfield");
    textField.normal = State({0.12f, 0.12f, 0.12f, 1}, text);
    textField.focused = State({0.08f, 0.08f, 0.08f, 1}, white);
    textField.padding = {3, 3, 2, 2};
    textField.margin = {4, 4, 2, 2};
    textField.alignment = TextAnchor::MiddleLeft;
    // Typed tags are then measured and drawn as plain characters.
    textField.richText = false;
    textField.cornerRadius = 2;
    // Copies the finished text field, so this has to follow its setup; later changes to the field
    // do not reach the area. The copy needs its own name because GetStyle searches by it.
    textArea = textField;
    textArea.name = "textarea";
    textArea.wordWrap = true;
    textArea.alignment = TextAnchor::UpperLeft;

    box = GUIStyle("box");
    box.normal = State({0.12f, 0.12f, 0.12f, 0.85f}, text);
    box.padding = {4, 4, 4, 4};
    box.margin = {4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    box.cornerRadius = 3;

    window = GUIStyle("window");
    window.normal = State({0.19f, 0.19f, 0.19f, 0.96f}, white);
    window.onNormal = window.normal;
    window.padding = {8, 8, 22, 8};
    window.alignment = TextAnchor::UpperCenter;
    window.cornerRadius = 6;
    window.clipping = TextClipping::Clip;

    scrollView = GUIStyle("scrollview");
    scrollView.stretchWidth = true;
    scrollView.stretchHeight = true;

    horizontalScrollbar = GUIStyle("horizontalscrollbar");
    horizontalScrollbar.normal = State({0.1f, 0.1f, 0.1f, 0.6f}, text);
    horizontalScrollbar.fixedHeight = 6;
    horizontalScrollbarThumb = GUIStyle("horizontalscrollbarthumb");
    horizontalScrollbarThumb.normal = State({0.55f, 0.55f, 0.55f, 0.9f}, text);
    horizontalScrollbarThumb.cornerRadius = 3;
    verticalScrollbar = horizontalScrollbar;
    verticalScrollbar.name = "verticalscrollbar";
    // The copied height must be cleared: 0 means not fixed, so only the width stays fixed at 6.
    verticalScrollbar.fixedHeight = 0;
    verticalScrollbar.fixedWidth = 6;
    verticalScrollbarThumb = horizontalScrollbarThumb;
    verticalScrollbarThumb.name = "verticalscrollbarthumb";
}

// Ignores the case of the requested name, so "TextField" finds "textfield". The styles' own names
// are compared as they stand and need to be lower case to match. An unknown name gives the empty
// style, not an error.
const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
    std::string lower(name);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &window, &scrollView,
                              &horizontalScrollbar, &verticalScrollbar}) {
        if (s->name == lower) return *s;
    }
    return GUIStyle::none();
}

// The pointers lead into this list's own commands and hold only until that list changes. The
// search respects case and looks at the text as queued, tags included; an empty fragment matches
// every text command.
std::vector<const DrawCommand*> DisplayList::FindText(const std::string& fragment) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands) {
        if (c.kind == DrawCommand::Kind::Text && c.text.find(fragment) != std::string::npos) out.push_back(&c);
    }
    return out;
}

}  // namespace Engine::IMGUI
