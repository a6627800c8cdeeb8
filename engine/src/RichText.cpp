/*
 * Splits text with bold, italic, color and size tags into runs that each carry one style. Parse
 * walks the text once, keeps the open styles in counters and stacks, and closes a run at each tag
 * it recognises; anything else stays in the text as written. Strip joins the run texts, so it
 * removes exactly the tags that Parse understands.
 */
#include "Engine/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace Engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view text) {
    // One pair of matching quotes is removed, so "red" in quotes and red give the same color.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '#') {
        const auto digits = text.substr(1);
        // All digits are checked first, because Hex returns -1 for other characters and channel()
        // would calculate with it.
        for (char c : digits) {
            if (Hex(c) < 0) return std::nullopt;
        }
        // A single digit is spread over the full range by the factor 17: f gives 255 and 8 gives
        // 136, so #f80 equals #ff8800.
        const auto channel = [&](std::size_t i, std::size_t width) {
            const int v = width == 1 ? Hex(digits[i]) * 17 : Hex(digits[i]) * 16 + Hex(digits[i + 1]);
            return static_cast<float>(v) / 255.0f;
        };
        switch (digits.size()) {
            case 3: return Color{channel(0, 1), channel(1, 1), channel(2, 1), 1.0f};
            case 4: return Color{channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)};
            case 6: return Color{channel(0, 2), channel(2, 2), channel(4, 2), 1.0f};
            case 8: return Color{channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)};
            default: return std::nullopt;
        }
    }
    const std::string name = Lower(text);
    if (name == "white") return Color{1, 1, 1, 1};
    if (name == "black") return Color{0, 0, 0, 1};
    if (name == "red") return Color{1, 0, 0, 1};
    if (name == "green") return Color{0, 1, 0, 1};
    if (name == "blue") return Color{0, 0, 1, 1};
    if (name == "yellow") return Color{1, 0.92156863f, 0.015686275f, 1};
    if (name == "grey" || name == "gray") return Color{0.5f, 0.5f, 0.5f, 1};
    if (name == "magenta") return Color{1, 0, 1, 1};
    if (name == "cyan") return Color{0, 1, 1, 1};
    if (name == "orange") return Color{1, 0.64705884f, 0, 1};
    if (name == "clear" || name == "transparent") return Color{0, 0, 0, 0};
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
    std::vector<Run> runs;
    // Stacks let a closing tag bring back the enclosing value: with size 30 nested in size 20, the
    // text after the inner closing tag is 20 again.
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Counted rather than flagged, so nested bold ends only at the outermost closing tag.
    int bold = 0;
    int italic = 0;
    std::string current;
    // Closes the run gathered so far in the style in force up to here. Each branch below therefore
    // flushes before it changes a counter or stack. Adjacent tags gather no text and make no empty
    // run.
    const auto flush = [&] {
        if (current.empty()) return;
        Run run;
        run.text = std::move(current);
        current.clear();
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        run.bold = bold > 0;
        run.italic = italic > 0;
        runs.push_back(std::move(run));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const std::string lower = Lower(tag);
                bool known = true;
                if (lower == "b") {
                    flush();
                    ++bold;
                } else if (lower == "/b") {
                    flush();
                    if (bold > 0) --bold;
                } else if (lower == "i") {
                    flush();
                    ++italic;
                } else if (lower == "/i") {
                    flush();
                    if (italic > 0) --italic;
                } else if (lower.rfind("color=", 0) == 0) {
                    // Lower works byte by byte, so tag and lower have the same length and offset 6
                    // is just past "color=" in both.
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (lower == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (lower.rfind("size=", 0) == 0) {
                    float v = 0;
                    const auto digits = tag.substr(5);
                    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
                    // The whole value must be a number above zero: 20 is accepted, while 20px and
                    // 0 leave the tag in the text.
                    if (ec == std::errc() && ptr == digits.data() + digits.size() && v > 0) {
                        flush();
                        sizes.push_back(v);
                    } else {
                        known = false;
                    }
                } else if (lower == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown or unclosed tag only the opening bracket is copied here, and scanning
        // goes on with the next character. A known tag that starts further inside is still found.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text)) out += run.text;
    return out;
}

}  // namespace Engine
