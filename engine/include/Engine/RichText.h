#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Color.h"

namespace Engine {

// The engine's rich-text tags: <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N> and their closing tags.
// Anything else between angle brackets is plain text.
class RichText {
public:
    struct Run {
        std::string text;
        std::optional<Color> color;
        std::optional<float> size;
        bool bold = false;
        bool italic = false;
    };

    static std::vector<Run> Parse(std::string_view text);
    // The text without its tags.
    static std::string Strip(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (white, black, red, green, blue, yellow, grey,
    // gray, magenta, cyan, clear, transparent, orange).
    static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace Engine
