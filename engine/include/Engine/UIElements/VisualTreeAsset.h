#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"

namespace Engine::UIElements {

class VisualElement;

// A layout: a small XML file of elements (VisualElement, Label, Button, Toggle, TextField, EnumField,
// ScrollView, ListView; any "ui:" or other prefix is ignored) with the attributes name, class, text,
// label, value, style (inline declarations), picking-mode, focusable, mode (scroll view) and
// fixed-item-height (list view). CloneTree makes the elements anew each time.
class VisualTreeAsset : public Engine::Object {
public:
    struct Node {
        std::string type;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::vector<Node> children;
    };

    explicit VisualTreeAsset(std::string name = "VisualTreeAsset") : Object(std::move(name)) {}

    // Throws std::invalid_argument for XML that does not parse or an unknown element type.
    static std::shared_ptr<VisualTreeAsset> Parse(std::string_view xml, std::string name = "VisualTreeAsset");
    // From a text resource; null when it is missing.
    static std::shared_ptr<VisualTreeAsset> Load(std::string_view resourcePath);

    // Adds the layout's top elements to `parent`.
    void CloneTree(VisualElement& parent) const;
    std::shared_ptr<VisualElement> Instantiate() const;
    const std::vector<Node>& roots() const noexcept { return roots_; }

private:
    std::vector<Node> roots_;
};

}  // namespace Engine::UIElements
