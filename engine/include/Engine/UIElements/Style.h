#pragma once

#include <optional>
#include <string_view>

#include "Engine/Color.h"
#include "Engine/UIElements/Length.h"
#include "Engine/Vector2.h"

namespace Engine::UIElements {

enum class DisplayStyle { Flex, None };
enum class Visibility { Visible, Hidden };
enum class Position { Relative, Absolute };
enum class FlexDirection { Column, ColumnReverse, Row, RowReverse };
enum class Align { Auto, FlexStart, Center, FlexEnd, Stretch };
enum class Justify { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class WhiteSpace { Normal, NoWrap };
enum class Overflow { Visible, Hidden };
enum class TextOverflow { Clip, Ellipsis };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// The style properties of an element. Every property is optional: an unset one comes from the style
// sheets, then (for the text properties) from the parent, then from the default. Inline styles
// (VisualElement::style()) and style-sheet rules are both this type.
struct Style {
    std::optional<DisplayStyle> display;
    std::optional<Visibility> visibility;
    std::optional<Position> position;
    std::optional<Length> left, top, right, bottom;
    std::optional<Length> width, height, minWidth, minHeight, maxWidth, maxHeight;
    std::optional<FlexDirection> flexDirection;
    std::optional<float> flexGrow, flexShrink;
    std::optional<Length> flexBasis;
    std::optional<Align> alignItems, alignSelf;
    std::optional<Justify> justifyContent;
    std::optional<float> marginLeft, marginTop, marginRight, marginBottom;
    std::optional<float> paddingLeft, paddingTop, paddingRight, paddingBottom;
    std::optional<float> borderLeftWidth, borderTopWidth, borderRightWidth, borderBottomWidth;
    std::optional<Color> borderColor;
    std::optional<float> borderTopLeftRadius, borderTopRightRadius, borderBottomLeftRadius, borderBottomRightRadius;
    std::optional<Color> backgroundColor;
    std::optional<Color> color;
    std::optional<float> fontSize;
    std::optional<FontStyle> unityFontStyle;
    std::optional<TextAnchor> unityTextAlign;
    std::optional<WhiteSpace> whiteSpace;
    std::optional<Overflow> overflow;
    std::optional<TextOverflow> textOverflow;
    std::optional<float> opacity;
    std::optional<Vector2> translate;  // the transform position, panel units
    std::optional<Vector2> scale;      // about the element's centre
    std::optional<float> unityTextOutlineWidth;
    std::optional<Color> unityTextOutlineColor;

    // Shorthands.
    void SetMargin(float all) { marginLeft = marginTop = marginRight = marginBottom = all; }
    void SetPadding(float all) { paddingLeft = paddingTop = paddingRight = paddingBottom = all; }
    void SetBorderRadius(float all) {
        borderTopLeftRadius = borderTopRightRadius = borderBottomLeftRadius = borderBottomRightRadius = all;
    }
    void SetBorderWidth(float all) { borderLeftWidth = borderTopWidth = borderRightWidth = borderBottomWidth = all; }

    // Sets every property that `over` sets.
    void Apply(const Style& over);
    // One declaration in style-sheet syntax ("flex-grow", "1"; "background-color", "#FF000080").
    // False for an unknown property or a value that does not parse; nothing changes then.
    bool SetProperty(std::string_view property, std::string_view value);
    // Declarations separated by ';' ("width: 50%; color: white"). Returns the number not understood.
    int SetDeclarations(std::string_view declarations);
};

// Every property of an element after the cascade: what the layout and the renderer read.
struct ResolvedStyle {
    DisplayStyle display = DisplayStyle::Flex;
    Visibility visibility = Visibility::Visible;
    Position position = Position::Relative;
    Length left = Length::Auto(), top = Length::Auto(), right = Length::Auto(), bottom = Length::Auto();
    Length width = Length::Auto(), height = Length::Auto();
    Length minWidth = Length::Auto(), minHeight = Length::Auto();
    Length maxWidth = Length::Auto(), maxHeight = Length::Auto();
    FlexDirection flexDirection = FlexDirection::Column;
    float flexGrow = 0.0f, flexShrink = 1.0f;
    Length flexBasis = Length::Auto();
    Align alignItems = Align::Stretch, alignSelf = Align::Auto;
    Justify justifyContent = Justify::FlexStart;
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    float borderLeftWidth = 0, borderTopWidth = 0, borderRightWidth = 0, borderBottomWidth = 0;
    Color borderColor{0, 0, 0, 0};
    float borderTopLeftRadius = 0, borderTopRightRadius = 0, borderBottomLeftRadius = 0, borderBottomRightRadius = 0;
    Color backgroundColor{0, 0, 0, 0};
    Color color{0, 0, 0, 1};
    float fontSize = 12.0f;
    FontStyle unityFontStyle = FontStyle::Normal;
    TextAnchor unityTextAlign = TextAnchor::UpperLeft;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    Overflow overflow = Overflow::Visible;
    TextOverflow textOverflow = TextOverflow::Clip;
    float opacity = 1.0f;
    Vector2 translate{0, 0};
    Vector2 scale{1, 1};
    float unityTextOutlineWidth = 0.0f;
    Color unityTextOutlineColor{0, 0, 0, 1};

    // Takes the inherited text properties from the parent's resolved style.
    void InheritFrom(const ResolvedStyle& parent);
    void Apply(const Style& style);
};

}  // namespace Engine::UIElements
