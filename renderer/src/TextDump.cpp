/*
 * Describes the UI as text, with one line per element, canvas object or draw command and two
 * blanks of indent per tree level. The tree walkers append to one stream that the public methods
 * create and return as a string. Neither layout nor refresh is run here, so callers must bring
 * elements up to date before their rects mean anything. OfScreen joins the parts in the order
 * ScreenRenderer paints them: canvases, documents, then the immediate-mode GUI.
 */
#include "Renderer/TextDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Engine/Canvas.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Image.h"
#include "Engine/Object.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "Engine/UIElements/BaseField.h"
#include "Engine/UIElements/Toggle.h"
#include "Engine/UIElements/UIDocument.h"

namespace Renderer {

std::string TextDump::Hex(const Engine::Color& c) {
    // Clamping first keeps each channel within two hex digits, so the text always fits the buffer.
    // Rounding takes 0.5 to 127.5 and then to 128, written as 80.
    const auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

namespace {

std::string Num(float v) {
    char buf[32];
    // The %g form drops trailing zeros, so 10.0 is written as 10, and keeps six significant
    // digits.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string RectText(const Engine::Rect& r) {
    std::string out = "(";
    out += Num(r.x);
    out += ',';
    out += Num(r.y);
    out += ',';
    out += Num(r.width);
    out += ',';
    out += Num(r.height);
    out += ')';
    return out;
}

// Escapes line breaks and quotes so that a text with several lines still takes one line of the
// dump.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Unlike the drawing code, this does not stop at elements that are hidden or not displayed: it
// marks them and goes on into their children. Only removed elements are left out.
void Walk(Engine::UIElements::VisualElement& e, int depth, std::ostringstream& out) {
    if (e.isRemoved()) return;
    const auto& s = e.resolvedStyle();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << e.typeName();
    if (!e.name().empty()) out << " #" << e.name();
    if (e.HasText()) out << " text=" << Quote(e.DisplayedText());
    if (auto* toggle = dynamic_cast<Engine::UIElements::Toggle*>(&e)) out << " value=" << (toggle->value() ? "on" : "off");
    out << " color=" << TextDump::Hex(s.color);
    // A fully transparent background is left out, so a missing field means that nothing is painted
    // behind the element.
    if (s.backgroundColor.a > 0) out << " background=" << TextDump::Hex(s.backgroundColor);
    out << " enabled=" << (e.enabledInHierarchy() ? "true" : "false");
    // Any display value other than None is written as flex.
    out << " display=" << (s.display == Engine::UIElements::DisplayStyle::None ? "none" : "flex");
    if (s.visibility == Engine::UIElements::Visibility::Hidden) out << " hidden";
    out << " rect=" << RectText(e.worldBound()) << "\n";
    for (const auto& child : e.hierarchyChildren()) Walk(*child, depth + 1, out);
}

// Inactive objects are marked and their children still listed, although DrawObject would skip the
// whole branch.
void WalkCanvas(const Engine::GameObject& go, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name();
    if (!go.activeSelf()) out << " inactive";
    // The component's enabled state is not consulted, so a disabled image is listed as well.
    if (auto* image = go.GetComponent<Engine::Image>()) out << " image=" << TextDump::Hex(image->color);
    if (auto* text = go.GetComponent<Engine::Text>()) out << " text=" << Quote(text->text()) << " color=" << TextDump::Hex(text->color);
    out << "\n";
    for (std::size_t i = 0; i < go.childCount(); ++i) WalkCanvas(*go.GetChild(i), depth + 1, out);
}

}  // namespace

std::string TextDump::Of(Engine::UIElements::VisualElement& root) {
    std::ostringstream out;
    Walk(root, 0, out);
    return out.str();
}

std::string TextDump::Of(const Engine::IMGUI::DisplayList& list) {
    std::ostringstream out;
    using Kind = Engine::IMGUI::DrawCommand::Kind;
    for (const auto& c : list.commands) {
        switch (c.kind) {
            case Kind::Rect: out << "Rect"; break;
            case Kind::Texture: out << "Texture " << Quote(c.text); break;
            case Kind::Text: out << "Text " << Quote(c.text) << " size=" << Num(c.fontSize); break;
        }
        out << " color=" << Hex(c.color) << " rect=" << RectText(c.rect) << " clip=" << RectText(c.clip) << "\n";
    }
    return out.str();
}

std::string TextDump::OfCanvas(const Engine::GameObject& root) {
    std::ostringstream out;
    WalkCanvas(root, 0, out);
    return out.str();
}

std::string TextDump::OfScreen() {
    std::string out;
    auto canvases = Engine::Object::FindObjectsOfType<Engine::Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Engine::Canvas* a, Engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* canvas : canvases) {
        const auto* parent = canvas->gameObject()->parent();
        // Nested canvases are skipped because OfCanvas already lists them under their root.
        // Disabled canvases stay in the dump, while DrawCanvases drops them.
        if (parent != nullptr && parent->GetComponentInParent<Engine::Canvas>() != nullptr) continue;
        out += "== canvas " + canvas->name() + "\n" + OfCanvas(*canvas->gameObject());
    }
    for (auto* document : Engine::UIElements::UIDocument::AllInDrawOrder()) {
        out += "== document " + document->name() + "\n" + Of(*document->rootVisualElement());
    }
    const auto& list = Engine::IMGUI::GUISystem::Shared().displayList();
    // With no commands the heading is left out too.
    if (!list.commands.empty()) out += "== immediate-mode GUI\n" + Of(list);
    return out;
}

}  // namespace Renderer
