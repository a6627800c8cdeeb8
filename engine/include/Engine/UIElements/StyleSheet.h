#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"
#include "Engine/UIElements/Style.h"

namespace Engine::UIElements {

class VisualElement;

// Rules of the engine's style-sheet language, the small part the box uses: selectors of a type name,
// ".class", "#name" or "*", combined without blanks (Button.TabBar) and optionally ":disabled";
// several selectors separated by commas; declarations as for inline styles. A later rule of equal
// weight wins. A theme is a style sheet applied to every element of a panel.
class StyleSheet : public Engine::Object {
public:
    struct Selector {
        std::string type;
        std::string name;
        std::vector<std::string> classes;
        bool disabled = false;
        int weight = 0;
    };
    struct Rule {
        std::vector<Selector> selectors;
        Style style;
        int order = 0;
    };

    StyleSheet() = default;
    explicit StyleSheet(std::string name) : Object(std::move(name)) {}

    // Parses the text; throws std::invalid_argument naming the line of a rule that does not parse.
    static std::shared_ptr<StyleSheet> Parse(std::string_view text, std::string name = "StyleSheet");
    // From a text resource; null when it is missing.
    static std::shared_ptr<StyleSheet> Load(std::string_view resourcePath);

    void AddRules(std::string_view text);
    const std::vector<Rule>& rules() const noexcept { return rules_; }
    // Applies the matching rules to the style, lowest weight first.
    void ApplyTo(const VisualElement& element, ResolvedStyle& style) const;

private:
    std::vector<Rule> rules_;
};

// The theme of a panel: a style sheet with a name.
using ThemeStyleSheet = StyleSheet;

}  // namespace Engine::UIElements
