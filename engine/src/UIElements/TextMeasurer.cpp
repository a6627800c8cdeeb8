/*
 * Estimates the size of a text without a font, counting half the font size for a narrow character
 * and the full size for a wide one. Measure walks the code points once, gathers narrow ones into a
 * pending word and places it at each break opportunity, wrapping when a positive wrapWidth is
 * given. The result is the widest line and the line count times the line height.
 */
#include "Engine/UIElements/TextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "Utf8Decode.h"

namespace Engine::UIElements {

bool FixedWidthTextMeasurer::IsWide(char32_t c) noexcept {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

Vector2 FixedWidthTextMeasurer::Measure(std::string_view text, float fontSize, FontStyle, float wrapWidth) const {
    // Written as a negation so that a NaN size also gives zero. Empty text with a valid size still
    // measures one line high.
    if (!(fontSize > 0.0f)) return {0.0f, 0.0f};
    const float narrow = fontSize * 0.5f;
    const bool wrap = wrapWidth > 0.0f;
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    const auto newLine = [&] {
        widest = std::max(widest, line);
        line = 0.0f;
        ++lines;
    };
    // Places one unbreakable piece: on a new line when it does not fit and the line is not empty.
    const auto place = [&](float width, bool blank) {
        // A blank does not start a new line, so a trailing space can hang past wrapWidth.
        if (wrap && !blank && line > 0.0f && line + width > wrapWidth) newLine();
        line += width;
    };
    float word = 0.0f;  // narrow characters since the last break opportunity
    const auto flushWord = [&] {
        if (word <= 0.0f) return;
        if (wrap && word > wrapWidth) {
            // Longer than a line: broken inside, as many characters per line as fit.
            if (line > 0.0f) newLine();
            const double perLineChars = std::floor(static_cast<double>(wrapWidth) / narrow);
            // At least one character per line keeps the loop below finite when wrapWidth is under
            // one character; the upper cap keeps the cast in range.
            const long long perLine = std::max(1LL, static_cast<long long>(std::min(perLineChars, 1e12)));
            // The added 0.5 rounds away the error gathered by repeated float addition.
            long long chars = static_cast<long long>(static_cast<double>(word) / narrow + 0.5);
            // With narrow 5, wrapWidth 22 and ten characters, perLine is 4: two full lines of
            // width 20, then 2 characters leave line at 10 for whatever follows.
            while (chars > perLine) {
                line = perLine * narrow;
                newLine();
                chars -= perLine;
            }
            line = chars * narrow;
        } else {
            place(word, false);
        }
        word = 0.0f;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = detail::NextCodePoint(text, i);
        if (c == '\n') {
            flushWord();
            newLine();
        } else if (c == ' ') {
            flushWord();
            place(narrow, true);
        } else if (IsWide(c)) {
            // Flushing first makes a break possible before a wide character, and placing it alone
            // makes one possible after it.
            flushWord();
            place(fontSize, false);
        } else {
            word += narrow;
        }
    }
    flushWord();
    widest = std::max(widest, line);
    return {widest, lines * fontSize * LineHeightEm};
}

std::shared_ptr<const ITextMeasurer> FixedWidthTextMeasurer::Shared() {
    static const auto shared = std::make_shared<const FixedWidthTextMeasurer>();
    return shared;
}

}  // namespace Engine::UIElements
