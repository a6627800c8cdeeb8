#pragma once

#include <string>

#include "Engine/Color.h"
#include "Engine/IMGUI/GUIContent.h"
#include "Engine/Rect.h"
#include "Engine/UIElements/Style.h"

namespace Engine::IMGUI {

using TextAnchor = UIElements::TextAnchor;
using FontStyle = UIElements::FontStyle;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const noexcept { return left + right; }
    int vertical() const noexcept { return top + bottom; }
    Rect Add(const Rect& r) const noexcept {
        return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
    }
    Rect Remove(const Rect& r) const noexcept {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// How a style looks in one state: a flat background (transparent for none), optionally a named
// texture drawn over it, and the text colour.
struct GUIStyleState {
    Color background{0, 0, 0, 0};
    std::string backgroundTexture;
    Color textColor{0, 0, 0, 1};
};

enum class TextClipping { Overflow, Clip };

// The look and the metrics of an immediate-mode control, copied freely (panels make their own
// variants from the skin's).
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string n) : name(std::move(n)) {}

    std::string name;
    GUIStyleState normal, hover, active, focused;
    GUIStyleState onNormal, onHover, onActive, onFocused;
    RectOffset border, margin, padding, overflow;
    int fontSize = 0;  // 0: the skin's default
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Clip;
    Vector2 contentOffset;
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;
    float cornerRadius = 0;  // of the background

    // The size the content takes in this style (padding included; fixed sizes win).
    Vector2 CalcSize(const GUIContent& content) const;
    // The height of the content at a width (wraps when wordWrap is on).
    float CalcHeight(const GUIContent& content, float width) const;
    // Records the style's background and text for the current repaint.
    void Draw(const Rect& position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // The same, with hover, active and focus taken from the control's hot and keyboard state.
    void Draw(const Rect& position, const GUIContent& content, int controlId, bool on) const;
    // The state picked by the flags, as Draw picks it.
    const GUIStyleState& StateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;
    float EffectiveFontSize() const;

    // A style that draws nothing and has no spacing.
    static const GUIStyle& none();
};

}  // namespace Engine::IMGUI
