/*
 * Turns UXML text into a tree of plain nodes and builds live elements from those nodes as often as
 * asked. Parse copies element types and attributes out of the XML document, so the document can
 * end with that call; Load feeds Parse the text of a resource. CloneTree and Instantiate then work
 * from the stored nodes alone and make new elements on each call. An unknown element type fails at
 * parse time, while an unknown attribute is skipped silently at build time.
 */
#include "Engine/UIElements/VisualTreeAsset.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"

namespace Engine::UIElements {

namespace {

// Cuts everything up to the last colon, so "ui:Button" gives "Button" and a name without a colon
// comes back whole. The result views the caller's characters and must not outlive them.
std::string_view LocalName(std::string_view name) {
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Keep this list in step with Make: a type accepted here but not handled there would be built as a
// bare VisualElement.
bool KnownType(std::string_view type) {
    for (const char* t : {"VisualElement", "Label", "Button", "Toggle", "TextField", "EnumField", "ScrollView", "ListView"}) {
        if (type == t) return true;
    }
    return false;
}

// Recurses depth first. An unknown type at any depth throws through all levels, so Parse never
// returns a half-read asset.
VisualTreeAsset::Node Read(const pugi::xml_node& xml) {
    VisualTreeAsset::Node node;
    node.type = std::string(LocalName(xml.name()));
    if (!KnownType(node.type)) throw std::invalid_argument("layout: unknown element type " + node.type);
    // Document order is kept, and Build applies the attributes in that same order.
    for (const auto& attr : xml.attributes()) node.attributes.emplace_back(attr.name(), attr.value());
    for (const auto& child : xml.children()) {
        // Text, comments and other non-element nodes carry no layout and are passed over.
        if (child.type() != pugi::node_element) continue;
        const auto local = LocalName(child.name());
        if (local == "Style" || local == "Template") continue;  // the theme styles everything
        node.children.push_back(Read(child));
    }
    return node;
}

std::shared_ptr<VisualElement> Make(const std::string& type) {
    if (type == "Label") return std::make_shared<Label>();
    if (type == "Button") return std::make_shared<Button>();
    if (type == "Toggle") return std::make_shared<Toggle>();
    if (type == "TextField") return std::make_shared<TextField>();
    if (type == "EnumField") return std::make_shared<EnumField>();
    if (type == "ScrollView") return std::make_shared<ScrollView>();
    if (type == "ListView") return std::make_shared<ListView>();
    // Only "VisualElement" should get here, because Read has already rejected names outside the
    // known list.
    return std::make_shared<VisualElement>();
}

// Other spellings, such as "TRUE" or "yes", count as false.
bool IsTrue(const std::string& v) { return v == "true" || v == "True" || v == "1"; }

// Attributes that belong to one kind of element go through a dynamic_cast, so "mode" on a Label,
// for example, has no effect and raises no error.
std::shared_ptr<VisualElement> Build(const VisualTreeAsset::Node& node) {
    auto element = Make(node.type);
    for (const auto& [key, value] : node.attributes) {
        if (key == "name") {
            element->SetName(value);
        } else if (key == "class") {
            // Splits on whitespace, so "big  red" adds two classes and an empty value adds none.
            std::istringstream words(value);
            for (std::string c; words >> c;) element->AddToClassList(c);
        } else if (key == "style") {
            element->style().SetDeclarations(value);
        } else if (key == "picking-mode") {
            element->pickingMode = value == "Ignore" ? PickingMode::Ignore : PickingMode::Position;
        } else if (key == "focusable") {
            element->focusable = IsTrue(value);
        } else if (key == "text") {
            if (auto* t = dynamic_cast<TextElement*>(element.get())) t->SetText(value);
            if (auto* t = dynamic_cast<Toggle*>(element.get())) t->SetText(value);
        } else if (key == "label") {
            if (auto* f = dynamic_cast<Toggle*>(element.get())) f->SetLabel(value);
            if (auto* f = dynamic_cast<TextField*>(element.get())) f->SetLabel(value);
            if (auto* f = dynamic_cast<EnumField*>(element.get())) f->SetLabel(value);
        } else if (key == "value") {
            if (auto* f = dynamic_cast<Toggle*>(element.get())) f->SetValueWithoutNotify(IsTrue(value));
            if (auto* f = dynamic_cast<TextField*>(element.get())) f->SetValueWithoutNotify(value);
        } else if (key == "enable-rich-text") {
            if (auto* t = dynamic_cast<TextElement*>(element.get())) t->SetEnableRichText(IsTrue(value));
        } else if (key == "mode") {
            if (auto* sv = dynamic_cast<ScrollView*>(element.get())) {
                // A missing match is not an error: any value other than the two named ones selects
                // Vertical.
                sv->SetMode(value == "Horizontal"               ? ScrollViewMode::Horizontal
                            : value == "VerticalAndHorizontal" ? ScrollViewMode::VerticalAndHorizontal
                                                               : ScrollViewMode::Vertical);
            }
        } else if (key == "fixed-item-height") {
            if (auto* lv = dynamic_cast<ListView*>(element.get())) {
                // from_chars leaves h at 0 when no number can be read, so malformed, zero and
                // negative values keep the list's existing height. Trailing characters are
                // ignored: "24px" gives 24.
                float h = 0;
                std::from_chars(value.data(), value.data() + value.size(), h);
                if (h > 0) lv->SetFixedItemHeight(h);
            }
        } else if (key == "enabled") {
            element->SetEnabled(IsTrue(value));
        }
    }
    for (const auto& child : node.children) element->Add(Build(child));
    return element;
}

}  // namespace

std::shared_ptr<VisualTreeAsset> VisualTreeAsset::Parse(std::string_view xml, std::string name) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) throw std::invalid_argument(std::string("layout does not parse: ") + result.description());
    auto asset = std::make_shared<VisualTreeAsset>(std::move(name));
    pugi::xml_node top = doc.document_element();
    // A UXML element is only a wrapper, and each element inside it becomes a root; with none
    // inside, the asset has no roots. Any other top element is itself the single root.
    if (LocalName(top.name()) == "UXML") {
        for (const auto& child : top.children()) {
            if (child.type() != pugi::node_element) continue;
            const auto local = LocalName(child.name());
            if (local == "Style" || local == "Template") continue;
            asset->roots_.push_back(Read(child));
        }
    } else {
        asset->roots_.push_back(Read(top));
    }
    return asset;
}

// Null means the resource was not found. Text that is found but malformed throws from Parse
// instead.
std::shared_ptr<VisualTreeAsset> VisualTreeAsset::Load(std::string_view resourcePath) {
    auto text = Engine::Resources::Load<Engine::TextAsset>(resourcePath);
    if (!text) return nullptr;
    return Parse(text->text(), text->name());
}

void VisualTreeAsset::CloneTree(VisualElement& parent) const {
    for (const auto& node : roots_) parent.Add(Build(node));
}

// The roots always sit under an extra plain element, even when there is just one.
std::shared_ptr<VisualElement> VisualTreeAsset::Instantiate() const {
    auto container = std::make_shared<VisualElement>();
    CloneTree(*container);
    return container;
}

}  // namespace Engine::UIElements
