/*
 * Turns style sheet text into an ordered list of rules and lays the matching ones over an
 * element's resolved style. AddRules strips comments, cuts the text at braces, hands each
 * comma-separated piece to ParseSelector and lets the rule's Style parse the body. ApplyTo later
 * tests the selectors with Matches and applies the hits from weakest to strongest, so the
 * strongest rule is applied last. Text that does not parse ends in std::invalid_argument with an
 * approximate line, while a missing resource gives a null sheet.
 */
#include "Engine/UIElements/StyleSheet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

namespace {

// The cast keeps bytes above 0x7F from reaching isspace as negative values, which would be
// undefined behaviour.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Bytes from 0x80 up count as name characters, so UTF-8 names pass through whole without being
// decoded.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads one compound selector and adds up its weight: Button.primary:disabled gives 1 + 10 + 10 =
// 21, #ok gives 100. Whitespace inside the text is not a name character, so "A B" throws instead
// of meaning a descendant.
StyleSheet::Selector ParseSelector(std::string_view text) {
    StyleSheet::Selector sel;
    text = Trim(text);
    if (text.empty()) throw std::invalid_argument("empty selector");
    std::size_t i = 0;
    // Consumes name characters from i on and must get at least one, so a lone "." or "#" throws.
    const auto word = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        if (i == start) throw std::invalid_argument("bad selector: " + std::string(text));
        return std::string(text.substr(start, i - start));
    };
    while (i < text.size()) {
        const char c = text[i];
        // The star sets no condition and adds no weight, so a bare star matches any element with
        // weight 0.
        if (c == '*') {
            ++i;
        } else if (c == '.') {
            ++i;
            sel.classes.push_back(word());
            sel.weight += 10;
        } else if (c == '#') {
            ++i;
            sel.name = word();
            sel.weight += 100;
        } else if (c == ':') {
            ++i;
            const std::string pseudo = word();
            if (pseudo != "disabled") throw std::invalid_argument("unsupported pseudo-class: " + pseudo);
            sel.disabled = true;
            sel.weight += 10;
        } else if (IsNameChar(c)) {
            sel.type = word();
            sel.weight += 1;
        } else {
            throw std::invalid_argument("bad selector: " + std::string(text));
        }
    }
    return sel;
}

bool Matches(const StyleSheet::Selector& sel, const VisualElement& e) {
    if (!sel.type.empty() && e.typeName() != sel.type) return false;
    if (!sel.name.empty() && e.name() != sel.name) return false;
    for (const auto& c : sel.classes) {
        if (!e.ClassListContains(c)) return false;
    }
    // A disabled ancestor is enough for :disabled to match, not just the element's own flag.
    if (sel.disabled && e.enabledInHierarchy()) return false;
    return true;
}

}  // namespace

void StyleSheet::AddRules(std::string_view text) {
    // Comments go first.
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            // The search begins after the opening pair, so its star cannot also serve as the
            // closing one. An unclosed comment drops the rest of the text.
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            // Lands on the closing slash; the loop's own increment steps past it.
            i = end + 1;
            continue;
        }
        clean += text[i];
    }
    std::string_view rest = clean;
    int line = 1;
    while (true) {
        const auto open = rest.find('{');
        if (open == std::string_view::npos) {
            if (!Trim(rest).empty()) throw std::invalid_argument("style sheet: text after the last rule near line " + std::to_string(line));
            break;
        }
        const auto close = rest.find('}', open);
        if (close == std::string_view::npos) throw std::invalid_argument("style sheet: rule without '}' near line " + std::to_string(line));
        const std::string_view selectors = rest.substr(0, open);
        const std::string_view body = rest.substr(open + 1, close - open - 1);
        Rule rule;
        // The index among all rules so far, so text added by a later call ranks after earlier text
        // when weights tie.
        rule.order = static_cast<int>(rules_.size());
        try {
            std::string_view list = selectors;
            while (true) {
                const auto comma = list.find(',');
                // Without a comma, substr(0, npos) takes the whole remainder. A trailing comma
                // leaves an empty piece, which ParseSelector rejects.
                rule.selectors.push_back(ParseSelector(list.substr(0, comma)));
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(std::string("style sheet near line ") + std::to_string(line) + ": " + e.what());
        }
        if (rule.style.SetDeclarations(body) != 0)
            throw std::invalid_argument("style sheet: a declaration does not parse near line " + std::to_string(line));
        rules_.push_back(std::move(rule));
        line += static_cast<int>(std::count(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(close), '\n'));
        rest.remove_prefix(close + 1);
    }
}

std::shared_ptr<StyleSheet> StyleSheet::Parse(std::string_view text, std::string name) {
    auto sheet = std::make_shared<StyleSheet>(std::move(name));
    sheet->AddRules(text);
    return sheet;
}

std::shared_ptr<StyleSheet> StyleSheet::Load(std::string_view resourcePath) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(resourcePath);
    if (!asset) return nullptr;
    return Parse(asset->text(), asset->name());
}

void StyleSheet::ApplyTo(const VisualElement& element, ResolvedStyle& style) const {
    // (weight, order) of each matching rule; the best selector of a rule counts.
    struct Hit {
        int weight;
        int order;
        const Style* style;
    };
    std::vector<Hit> hits;
    for (const auto& rule : rules_) {
        // Starts below zero because a match through the bare star has weight 0 and must still
        // count as a hit.
        int best = -1;
        for (const auto& sel : rule.selectors) {
            if (Matches(sel, element)) best = std::max(best, sel.weight);
        }
        if (best >= 0) hits.push_back({best, rule.order, &rule.style});
    }
    // Ascending by weight, then by order: a hit of weight 10 and order 5 goes before one of weight
    // 100 and order 0.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.weight != b.weight ? a.weight < b.weight : a.order < b.order;
    });
    for (const auto& hit : hits) style.Apply(*hit.style);
}

}  // namespace Engine::UIElements
