/*
 * Turns style-sheet text into the optional fields of a Style and merges styles into resolved
 * values. SetDeclarations cuts the text at semicolons and SetProperty chooses a parser by property
 * name. The parsers return an empty optional for malformed text, and a field is written only after
 * its value has parsed, so a bad declaration leaves the earlier value in place. Both Apply methods
 * are expanded from one field list and copy only the fields that are set.
 */
#include "Engine/UIElements/Style.h"

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "Engine/RichText.h"

namespace Engine::UIElements {

// Both Apply methods expand this list, so each name must exist in Style and in ResolvedStyle. A
// property that SetProperty parses but that is not listed here would be stored and never merged.
#define SORVEX_STYLE_FIELDS(X)                                                                          \
    X(display) X(visibility) X(position) X(left) X(top) X(right) X(bottom) X(width) X(height)          \
    X(minWidth) X(minHeight) X(maxWidth) X(maxHeight) X(flexDirection) X(flexGrow) X(flexShrink)        \
    X(flexBasis) X(alignItems) X(alignSelf) X(justifyContent) X(marginLeft) X(marginTop) X(marginRight) \
    X(marginBottom) X(paddingLeft) X(paddingTop) X(paddingRight) X(paddingBottom) X(borderLeftWidth)    \
    X(borderTopWidth) X(borderRightWidth) X(borderBottomWidth) X(borderColor) X(borderTopLeftRadius)    \
    X(borderTopRightRadius) X(borderBottomLeftRadius) X(borderBottomRightRadius) X(backgroundColor)     \
    X(color) X(fontSize) X(unityFontStyle) X(unityTextAlign) X(whiteSpace) X(overflow) X(textOverflow)  \
    X(opacity) X(translate) X(scale) X(unityTextOutlineWidth) X(unityTextOutlineColor)

// Layers another style on top: its set fields win, its unset ones change nothing. With a font size
// of 12 here and only a color in the other, the result has both.
void Style::Apply(const Style& over) {
#define SORVEX_APPLY(f) \
    if (over.f) f = over.f;
    SORVEX_STYLE_FIELDS(SORVEX_APPLY)
#undef SORVEX_APPLY
}

// The last style applied wins, so callers apply them from weakest to strongest. An unset field
// cannot bring back a default.
void ResolvedStyle::Apply(const Style& s) {
#define SORVEX_APPLY(f) \
    if (s.f) f = *s.f;
    SORVEX_STYLE_FIELDS(SORVEX_APPLY)
#undef SORVEX_APPLY
}

// Copies only the properties that pass from parent to child; sizes, margins, backgrounds and the
// rest stay as they are. It overwrites without asking, so it has to run before the element's own
// styles are applied.
void ResolvedStyle::InheritFrom(const ResolvedStyle& parent) {
    visibility = parent.visibility;
    color = parent.color;
    fontSize = parent.fontSize;
    unityFontStyle = parent.unityFontStyle;
    unityTextAlign = parent.unityTextAlign;
    whiteSpace = parent.whiteSpace;
    unityTextOutlineWidth = parent.unityTextOutlineWidth;
    unityTextOutlineColor = parent.unityTextOutlineColor;
}

namespace {

// Returns a view into the caller's text, empty if everything was blank. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<float> Number(std::string_view s) {
    s = Trim(s);
    // The from_chars function does not accept a leading plus sign, so it is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be consumed: "12" passes, while "12abc" stops at the "a" and is
    // refused. Empty and out-of-range text fail through the error code.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> Pixels(std::string_view s) {
    s = Trim(s);
    // The unit is optional, so "12px" and "12" both give 12. A bare "px" is left whole and then
    // refused by Number.
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    return Number(s);
}

// Accepts "auto", percentages and pixels. Percentages keep their written scale: "50%" becomes
// Percent(50), not 0.5. A lone "%" leaves an empty number and fails.
std::optional<Length> ParseLength(std::string_view s) {
    s = Trim(s);
    if (s == "auto") return Length::Auto();
    if (!s.empty() && s.back() == '%') {
        if (auto v = Number(s.substr(0, s.size() - 1))) return Length::Percent(*v);
        return std::nullopt;
    }
    if (auto v = Pixels(s)) return Length::Pixels(*v);
    return std::nullopt;
}

// Splits at white space outside parentheses, so "1px rgba(0, 0, 0, 1) 2px" gives three words. The
// words are views into the argument and must not outlive its text.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t j = i;
        int depth = 0;
        while (j < s.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(s[j])))) {
            if (s[j] == '(') ++depth;
            if (s[j] == ')') --depth;
            ++j;
        }
        // Trailing blanks leave i and j equal, and no empty word is added.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Reads rgb() and rgba() here and leaves other notations to RichText. Color channels are written
// from 0 to 255 and divided down, while alpha is taken as written: "rgba(255, 0, 51, 0.5)" gives
// 1, 0, 0.2 and 0.5. Values outside the range are not clamped.
std::optional<Color> ParseStyleColor(std::string_view s) {
    s = Trim(s);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    const bool rgba = s.rfind("rgba(", 0) == 0;
    if (rgba || s.rfind("rgb(", 0) == 0) {
        const auto open = s.find('(');
        const auto close = s.rfind(')');
        if (close == std::string_view::npos || close < open) return std::nullopt;
        std::vector<float> parts;
        std::string_view inner = s.substr(open + 1, close - open - 1);
        while (!inner.empty()) {
            const auto comma = inner.find(',');
            // Number trims its input, so blanks after the commas are allowed. Without a further
            // comma, substr takes all that is left.
            auto v = Number(inner.substr(0, comma));
            if (!v) return std::nullopt;
            parts.push_back(*v);
            if (comma == std::string_view::npos) break;
            inner.remove_prefix(comma + 1);
        }
        // The count has to fit the function name: rgb() with four parts is refused, as is rgba()
        // with three.
        if (parts.size() != (rgba ? 4u : 3u)) return std::nullopt;
        return Color{parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, rgba ? parts[3] : 1.0f};
    }
    return RichText::ParseColor(s);
}

template <class E>
struct Keyword {
    const char* text;
    E value;
};

// The array size is deduced from the table, so entries can be added without keeping a count.
// Matching is exact and case-sensitive.
template <class E, std::size_t N>
std::optional<E> ParseKeyword(std::string_view s, const Keyword<E> (&table)[N]) {
    s = Trim(s);
    for (const auto& k : table) {
        if (s == k.text) return k.value;
    }
    return std::nullopt;
}

// Shared by align-items and align-self, so "auto" is accepted for both.
const Keyword<Align> kAlign[] = {{"auto", Align::Auto}, {"flex-start", Align::FlexStart}, {"center", Align::Center},
                                 {"flex-end", Align::FlexEnd}, {"stretch", Align::Stretch}};
const Keyword<Justify> kJustify[] = {{"flex-start", Justify::FlexStart}, {"center", Justify::Center},
                                     {"flex-end", Justify::FlexEnd}, {"space-between", Justify::SpaceBetween},
                                     {"space-around", Justify::SpaceAround}, {"space-evenly", Justify::SpaceEvenly}};
const Keyword<FlexDirection> kDirection[] = {{"column", FlexDirection::Column},
                                             {"column-reverse", FlexDirection::ColumnReverse},
                                             {"row", FlexDirection::Row}, {"row-reverse", FlexDirection::RowReverse}};
const Keyword<TextAnchor> kAnchor[] = {
    {"upper-left", TextAnchor::UpperLeft},     {"upper-center", TextAnchor::UpperCenter},
    {"upper-right", TextAnchor::UpperRight},   {"middle-left", TextAnchor::MiddleLeft},
    {"middle-center", TextAnchor::MiddleCenter}, {"middle-right", TextAnchor::MiddleRight},
    {"lower-left", TextAnchor::LowerLeft},     {"lower-center", TextAnchor::LowerCenter},
    {"lower-right", TextAnchor::LowerRight}};
const Keyword<FontStyle> kFontStyle[] = {{"normal", FontStyle::Normal}, {"bold", FontStyle::Bold},
                                         {"italic", FontStyle::Italic}, {"bold-and-italic", FontStyle::BoldAndItalic}};

// Sets four sides from one to four values (top right bottom left, as in style sheets).
bool SetSides(std::string_view value, std::optional<float>& top, std::optional<float>& right,
              std::optional<float>& bottom, std::optional<float>& left) {
    // All words are parsed before any side is written, so "4px oops" changes nothing.
    const auto words = Words(value);
    std::vector<float> v;
    for (auto w : words) {
        auto p = Pixels(w);
        if (!p) return false;
        v.push_back(*p);
    }
    switch (v.size()) {
        // One value sets every side; with two, "10px 20px" gives 10 to top and bottom and 20 to
        // right and left. No words, or more than four, is a failure.
        case 1: top = right = bottom = left = v[0]; return true;
        case 2: top = bottom = v[0]; right = left = v[1]; return true;
        case 3: top = v[0]; right = left = v[1]; bottom = v[2]; return true;
        case 4: top = v[0]; right = v[1]; bottom = v[2]; left = v[3]; return true;
        default: return false;
    }
}

// Reads one or two values, as pixels for translate or plain numbers for scale.
std::optional<Vector2> ParsePair(std::string_view value, bool lengths) {
    const auto words = Words(value);
    if (words.empty() || words.size() > 2) return std::nullopt;
    auto a = lengths ? Pixels(words[0]) : Number(words[0]);
    // A missing second value depends on the kind: a translate of "5px" becomes (5, 0), but a scale
    // of "2" becomes (2, 2), so it stays uniform.
    auto b = words.size() == 2 ? (lengths ? Pixels(words[1]) : Number(words[1])) : (lengths ? std::optional<float>(0.0f) : a);
    if (!a || !b) return std::nullopt;
    return Vector2{*a, *b};
}

}  // namespace

// Returns false for an unknown property as well as for a value that does not parse. Names are
// matched in lower case exactly as written here, after trimming.
bool Style::SetProperty(std::string_view property, std::string_view value) {
    property = Trim(property);
    value = Trim(value);
    // These helpers share one pattern: parse the value, store it only on success and report the
    // outcome.
    const auto length = [&](std::optional<Length>& field) {
        auto v = ParseLength(value);
        if (v) field = v;
        return v.has_value();
    };
    const auto pixels = [&](std::optional<float>& field) {
        auto v = Pixels(value);
        if (v) field = v;
        return v.has_value();
    };
    const auto number = [&](std::optional<float>& field) {
        auto v = Number(value);
        if (v) field = v;
        return v.has_value();
    };
    const auto color = [&](std::optional<Color>& field) {
        auto v = ParseStyleColor(value);
        if (v) field = v;
        return v.has_value();
    };
    // Generic in both parameters, because each keyword table has its own enum type.
    const auto keyword = [&](auto& field, const auto& table) {
        auto v = ParseKeyword(value, table);
        if (v) field = v;
        return v.has_value();
    };
    if (property == "display") {
        const Keyword<DisplayStyle> t[] = {{"flex", DisplayStyle::Flex}, {"none", DisplayStyle::None}};
        return keyword(display, t);
    }
    if (property == "visibility") {
        const Keyword<Visibility> t[] = {{"visible", Visibility::Visible}, {"hidden", Visibility::Hidden}};
        return keyword(visibility, t);
    }
    if (property == "position") {
        const Keyword<Position> t[] = {{"relative", Position::Relative}, {"absolute", Position::Absolute}};
        return keyword(position, t);
    }
    if (property == "left") return length(left);
    if (property == "top") return length(top);
    if (property == "right") return length(right);
    if (property == "bottom") return length(bottom);
    if (property == "width") return length(width);
    if (property == "height") return length(height);
    if (property == "min-width") return length(minWidth);
    if (property == "min-height") return length(minHeight);
    if (property == "max-width") return length(maxWidth);
    if (property == "max-height") return length(maxHeight);
    if (property == "flex-direction") return keyword(flexDirection, kDirection);
    // Grow and shrink are plain factors, so a value with a unit such as "1px" is refused.
    if (property == "flex-grow") return number(flexGrow);
    if (property == "flex-shrink") return number(flexShrink);
    if (property == "flex-basis") return length(flexBasis);
    if (property == "align-items") return keyword(alignItems, kAlign);
    if (property == "align-self") return keyword(alignSelf, kAlign);
    if (property == "justify-content") return keyword(justifyContent, kJustify);
    // The shorthand writes all four sides, so order counts: "margin: 4px; margin-left: 0" leaves
    // the left at 0, while the reverse order ends with 4 everywhere.
    if (property == "margin") return SetSides(value, marginTop, marginRight, marginBottom, marginLeft);
    // Margins, paddings and border widths are stored as pixel numbers, not as Length, so "auto"
    // and percentages fail for them.
    if (property == "margin-left") return pixels(marginLeft);
    if (property == "margin-top") return pixels(marginTop);
    if (property == "margin-right") return pixels(marginRight);
    if (property == "margin-bottom") return pixels(marginBottom);
    if (property == "padding") return SetSides(value, paddingTop, paddingRight, paddingBottom, paddingLeft);
    if (property == "padding-left") return pixels(paddingLeft);
    if (property == "padding-top") return pixels(paddingTop);
    if (property == "padding-right") return pixels(paddingRight);
    if (property == "padding-bottom") return pixels(paddingBottom);
    if (property == "border-width")
        return SetSides(value, borderTopWidth, borderRightWidth, borderBottomWidth, borderLeftWidth);
    if (property == "border-left-width") return pixels(borderLeftWidth);
    if (property == "border-top-width") return pixels(borderTopWidth);
    if (property == "border-right-width") return pixels(borderRightWidth);
    if (property == "border-bottom-width") return pixels(borderBottomWidth);
    if (property == "border-color") return color(borderColor);
    // SetSides serves for corners too: "4px 8px" gives 4 to top-left and bottom-right and 8 to the
    // other two.
    if (property == "border-radius") {
        // Corners in the order top-left, top-right, bottom-right, bottom-left.
        return SetSides(value, borderTopLeftRadius, borderTopRightRadius, borderBottomRightRadius, borderBottomLeftRadius);
    }
    if (property == "border-top-left-radius") return pixels(borderTopLeftRadius);
    if (property == "border-top-right-radius") return pixels(borderTopRightRadius);
    if (property == "border-bottom-left-radius") return pixels(borderBottomLeftRadius);
    if (property == "border-bottom-right-radius") return pixels(borderBottomRightRadius);
    if (property == "background-color") return color(backgroundColor);
    // The local helper named color hides the member, hence the explicit this.
    if (property == "color") return color(this->color);
    if (property == "font-size") return pixels(fontSize);
    if (property == "-unity-font-style") return keyword(unityFontStyle, kFontStyle);
    if (property == "-unity-text-align") return keyword(unityTextAlign, kAnchor);
    if (property == "white-space") {
        const Keyword<WhiteSpace> t[] = {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}};
        return keyword(whiteSpace, t);
    }
    if (property == "overflow") {
        const Keyword<Overflow> t[] = {{"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}};
        return keyword(overflow, t);
    }
    if (property == "text-overflow") {
        const Keyword<TextOverflow> t[] = {{"clip", TextOverflow::Clip}, {"ellipsis", TextOverflow::Ellipsis}};
        return keyword(textOverflow, t);
    }
    if (property == "opacity") return number(opacity);
    if (property == "translate") {
        auto v = ParsePair(value, true);
        if (v) translate = v;
        return v.has_value();
    }
    if (property == "scale") {
        auto v = ParsePair(value, false);
        if (v) scale = v;
        return v.has_value();
    }
    if (property == "-unity-text-outline-width") return pixels(unityTextOutlineWidth);
    if (property == "-unity-text-outline-color") return color(unityTextOutlineColor);
    return false;
}

// Applies each declaration it can and returns how many failed; one bad entry does not stop the
// rest. For "width: 10px; foo: 1;" the width is set and the result is 1. When a property is
// repeated, the last valid value stays.
int Style::SetDeclarations(std::string_view declarations) {
    int failed = 0;
    while (!declarations.empty()) {
        const auto semi = declarations.find(';');
        const auto decl = Trim(declarations.substr(0, semi));
        // Empty pieces, as after a closing semicolon, are skipped and not counted as failures.
        if (!decl.empty()) {
            // Split at the first colon, so any later one belongs to the value.
            const auto colon = decl.find(':');
            if (colon == std::string_view::npos || !SetProperty(decl.substr(0, colon), decl.substr(colon + 1))) ++failed;
        }
        // The last declaration needs no semicolon; its text was already taken whole by substr.
        if (semi == std::string_view::npos) break;
        declarations.remove_prefix(semi + 1);
    }
    return failed;
}

}  // namespace Engine::UIElements
