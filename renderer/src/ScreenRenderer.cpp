/*
 * Paints element trees, canvas objects and immediate-mode display lists onto a Picture and saves
 * the result as a PNG. The Draw methods paint on the caller's picture without clearing it, while
 * the Render methods make a picture, fill it with Backdrop, call the Draw methods and return what
 * SavePng reports. Two recursive helpers walk the trees, handing opacity and place down by value,
 * so siblings do not affect each other. Later painting covers earlier painting, so the order of
 * calls decides what lies on top.
 */
#include "Renderer/ScreenRenderer.h"

#include <algorithm>
#include <vector>

#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/GameEngine.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Image.h"
#include "Engine/Object.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Engine/Text.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/Toggle.h"
#include "Renderer/PangoTextMeasurer.h"

namespace Renderer {

using namespace Engine::UIElements;

namespace {

Engine::Color Faded(Engine::Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

Engine::Rect Scaled(const Engine::Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// Paints in a fixed order: background, border, text, check mark, children, scroll bars. Children
// therefore cover their parent's text, and the thumbs stay above the scrolled content. World
// bounds and resolved styles must be up to date, which is why DrawPanel runs the layout first.
void DrawElement(Picture& picture, VisualElement& e, float scale, float opacity) {
    if (e.isRemoved()) return;
    const auto& s = e.resolvedStyle();
    if (s.display == DisplayStyle::None) return;
    // Opacity multiplies down the tree: an element at 0.5 inside a parent at 0.5 is painted at
    // 0.25.
    opacity *= std::clamp(s.opacity, 0.0f, 1.0f);
    // The return also skips the children, so a hidden or fully faded element takes its subtree
    // with it.
    if (opacity <= 0.0f || s.visibility == Visibility::Hidden) return;

    const Engine::Rect world = e.worldBound();
    // Recovers the scale that applies to the element by comparing its width on the panel with its
    // layout width: 100 laid out and 150 in the world gives 1.5. A zero width falls back to 1
    // instead of dividing by zero. The one factor, taken from the width, serves both axes.
    const float worldScale = e.layout().width > 0 ? world.width / e.layout().width : 1.0f;
    const Engine::Rect r = Scaled(world, scale);
    // Style lengths are in the element's own units and need both factors, while r needs only the
    // panel scale because the world bound already includes the other. With scale 0.5 and
    // worldScale 1.5, a font size of 20 becomes 15.
    const float k = scale * worldScale;
    const float radii[4] = {s.borderTopLeftRadius * k, s.borderTopRightRadius * k, s.borderBottomRightRadius * k,
                            s.borderBottomLeftRadius * k};
    picture.FillRect(r, Faded(s.backgroundColor, opacity), radii);
    const Engine::Color borderColor = Faded(s.borderColor, opacity);
    // Four equal widths allow a single stroke that follows the corner radii; the strips in the
    // other branch are square.
    if (s.borderLeftWidth == s.borderTopWidth && s.borderTopWidth == s.borderRightWidth && s.borderRightWidth == s.borderBottomWidth) {
        if (s.borderLeftWidth > 0) picture.StrokeRect(r, borderColor, s.borderLeftWidth * k, radii);
    } else {
        // Sides of different widths: each side is a strip of its own.
        picture.FillRect({r.x, r.y, s.borderLeftWidth * k, r.height}, borderColor);
        picture.FillRect({r.xMax() - s.borderRightWidth * k, r.y, s.borderRightWidth * k, r.height}, borderColor);
        picture.FillRect({r.x, r.y, r.width, s.borderTopWidth * k}, borderColor);
        picture.FillRect({r.x, r.yMax() - s.borderBottomWidth * k, r.width, s.borderBottomWidth * k}, borderColor);
    }

    if (e.HasText()) {
        // The text box lies inside border and padding. For a width of 60 pixels, paddings of 10,
        // borders of 1 and k at 0.5, it is 60 - 22 * 0.5 = 49 wide.
        const Engine::Rect inner{r.x + (s.paddingLeft + s.borderLeftWidth) * k, r.y + (s.paddingTop + s.borderTopWidth) * k,
                                 r.width - (s.paddingLeft + s.paddingRight + s.borderLeftWidth + s.borderRightWidth) * k,
                                 r.height - (s.paddingTop + s.paddingBottom + s.borderTopWidth + s.borderBottomWidth) * k};
        TextSetting t;
        t.fontSize = s.fontSize * k;
        t.fontStyle = s.unityFontStyle;
        t.alignment = s.unityTextAlign;
        t.wrap = s.whiteSpace == WhiteSpace::Normal;
        t.ellipsis = s.textOverflow == TextOverflow::Ellipsis;
        t.richText = e.enableRichText();
        t.color = Faded(s.color, opacity);
        t.outlineWidth = s.unityTextOutlineWidth * k;
        t.outlineColor = Faded(s.unityTextOutlineColor, opacity);
        // Both conditions select the inner box. Otherwise the text may spill over the padding but
        // is still cut at the element's edge.
        picture.PushClip(s.overflow == Overflow::Hidden || t.ellipsis ? inner : r);
        picture.Text(inner, e.DisplayedText(), t);
        picture.PopClip();
    }
    // A checked toggle's mark.
    if (e.ClassListContains("unity-toggle__checkmark") && e.ClassListContains("unity-toggle--checked")) {
        // The mark is a glyph sized from the box, which is already in picture pixels, so k is not
        // applied again: a box 24 high gives a font size of 20.4.
        TextSetting t;
        t.fontSize = r.height * 0.85f;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = Faded(s.color, opacity);
        picture.Text(r, "\u2714", t);
    }

    const bool clip = s.overflow == Overflow::Hidden;
    // This clip covers the children only and has to be popped before the scroll bars are painted.
    if (clip) picture.PushClip(r);
    for (const auto& child : e.hierarchyChildren()) DrawElement(picture, *child, scale, opacity);
    if (clip) picture.PopClip();

    if (auto* sv = dynamic_cast<ScrollView*>(&e)) {
        const Engine::Color thumb = Faded({0.6f, 0.6f, 0.6f, 0.8f}, opacity);
        // Thickness follows the panel scale but not the element's own scale; the gap of 2 to the
        // edge is in picture pixels at any scale.
        const float bar = 6 * scale;
        const Engine::Vector2 content = sv->contentSize();
        const Engine::Vector2 view = sv->viewportSize();
        const float round[4] = {bar / 2, bar / 2, bar / 2, bar / 2};
        // The test for a positive content height guards the two divisions below.
        if (sv->showsVerticalScroller() && content.y > 0) {
            // Thumb length is the visible share of the content, capped at the full track. With a
            // track and view of 200 and content of 800 it is 50, and a scroll offset of 600 puts
            // it at 150, so it ends exactly at the track's end.
            const float len = r.height * std::min(1.0f, view.y / content.y);
            const float at = r.height * (sv->scrollOffset().y / content.y);
            picture.FillRect({r.xMax() - bar - 2, r.y + at, bar, len}, thumb, round);
        }
        if (sv->showsHorizontalScroller() && content.x > 0) {
            const float len = r.width * std::min(1.0f, view.x / content.x);
            const float at = r.width * (sv->scrollOffset().x / content.x);
            picture.FillRect({r.x + at, r.yMax() - bar - 2, len, bar}, thumb, round);
        }
    }
}

// The rect of a rect transform inside its parent's rect (y down), as the engine's anchors and pivot
// place it (their y grows upwards).
Engine::Rect Place(const Engine::RectTransform& t, const Engine::Rect& parent) {
    // The span between the anchors stretches with the parent and sizeDelta is added to it. Equal
    // anchors leave just sizeDelta; anchors 0 and 1 with a zero delta give the parent's full
    // width.
    const float w = (t.anchorMax.x - t.anchorMin.x) * parent.width + t.sizeDelta.x;
    const float h = (t.anchorMax.y - t.anchorMin.y) * parent.height + t.sizeDelta.y;
    // The reference point lies between the anchors at the pivot's fraction, and anchoredPosition
    // moves the pivot away from it.
    const float refX = (t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x) * parent.width;
    const float refY = (t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y) * parent.height;
    const float xMin = refX + t.anchoredPosition.x - t.pivot.x * w;
    const float yMinUp = refY + t.anchoredPosition.y - t.pivot.y * h;
    // Turns the upward y into a downward one by measuring the top edge from the parent's top. In a
    // 540 by 960 parent, anchors and pivot at 1,1 with size 100 by 60 give xMin 440 and yMinUp
    // 900, so the result is x 440 and y 960 - (900 + 60) = 0.
    return {parent.x + xMin, parent.y + parent.height - (yMinUp + h), w, h};
}

// An object without a RectTransform takes over its parent's rect, so its children are still placed
// against a usable area.
void DrawObject(Picture& picture, const Engine::GameObject& go, Engine::Rect parent, float alpha) {
    if (!go.activeSelf()) return;
    Engine::Rect rect = parent;
    if (auto* t = dynamic_cast<const Engine::RectTransform*>(go.transform())) rect = Place(*t, parent);
    for (const auto* group : go.GetComponents<Engine::CanvasGroup>()) {
        // A group that ignores its parents replaces the inherited alpha instead of multiplying it:
        // under 0.5, a group at 0.8 gives 0.8 rather than 0.4.
        if (group->enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    if (alpha <= 0) return;
    if (auto* image = go.GetComponent<Engine::Image>(); image != nullptr && image->enabled()) {
        picture.FillRect(rect, Faded(image->color, alpha));
    }
    if (auto* text = go.GetComponent<Engine::Text>(); text != nullptr && text->enabled()) {
        TextSetting s;
        s.fontSize = static_cast<float>(text->fontSize);
        s.color = Faded(text->color, alpha);
        s.wrap = true;
        s.alignment = TextAnchor::MiddleCenter;
        picture.PushClip(rect);
        picture.Text(rect, text->text(), s);
        picture.PopClip();
    }
    for (std::size_t i = 0; i < go.childCount(); ++i) DrawObject(picture, *go.GetChild(i), rect, alpha);
}

}  // namespace

void ScreenRenderer::DrawPanel(Picture& picture, Panel& panel, float scale, bool fonts) {
    // The measurer has to be set before the layout, which sizes text with it. Without fonts the
    // panel keeps the measurer it already has.
    if (fonts) panel.SetTextMeasurer(PangoTextMeasurer::Shared());
    panel.Layout();
    DrawElement(picture, panel.visualTree(), scale, 1.0f);
}

// Each command brings its own clip, pushed and popped around it, so clips of different commands
// never combine. Coordinates are used as picture pixels, with no scale.
void ScreenRenderer::DrawDisplayList(Picture& picture, const Engine::IMGUI::DisplayList& list) {
    using Kind = Engine::IMGUI::DrawCommand::Kind;
    for (const auto& c : list.commands) {
        picture.PushClip(c.clip);
        const float radii[4] = {c.cornerRadius, c.cornerRadius, c.cornerRadius, c.cornerRadius};
        switch (c.kind) {
            case Kind::Rect: picture.FillRect(c.rect, c.color, radii); break;
            case Kind::Texture: {
                // Textures are assets of their own; the picture shows a tinted panel in their place.
                picture.FillRect(c.rect, {0.10f * c.color.r, 0.12f * c.color.g, 0.16f * c.color.b, 0.92f * c.color.a}, radii);
                break;
            }
            case Kind::Text: {
                TextSetting t;
                t.fontSize = c.fontSize;
                t.fontStyle = c.fontStyle;
                t.alignment = c.alignment;
                t.wrap = c.wordWrap;
                t.richText = c.richText;
                t.color = c.color;
                picture.Text(c.rect, c.text, t);
                break;
            }
        }
        picture.PopClip();
    }
}

void ScreenRenderer::DrawCanvases(Picture& picture) {
    auto canvases = Engine::Object::FindObjectsOfType<Engine::Canvas>();
    // Only the root canvases; nested ones draw with their root.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](Engine::Canvas* c) {
                                      // The search starts at the parent, so a canvas cannot be
                                      // mistaken for its own root.
                                      const auto* parent = c->gameObject()->parent();
                                      return !c->enabled() || (parent != nullptr && parent->GetComponentInParent<Engine::Canvas>() != nullptr);
                                  }),
                   canvases.end());
    // Lower orders are painted first and end up underneath; the stable sort keeps canvases of
    // equal order in the sequence they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Engine::Canvas* a, Engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Engine::Rect screen{0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    for (auto* canvas : canvases) {
        const Engine::GameObject& go = *canvas->gameObject();
        // The canvas fills the screen whatever its own rect says.
        float alpha = 1.0f;
        // DrawObject starts at the canvas's children, so the groups on the canvas object itself
        // are applied here and passed on through alpha.
        for (const auto* group : go.GetComponents<Engine::CanvasGroup>()) {
            if (group->enabled()) alpha *= group->alpha;
        }
        if (auto* image = go.GetComponent<Engine::Image>(); image != nullptr && image->enabled())
            picture.FillRect(screen, Faded(image->color, alpha));
        for (std::size_t i = 0; i < go.childCount(); ++i) DrawObject(picture, *go.GetChild(i), screen, alpha);
    }
}

bool ScreenRenderer::RenderPanel(Panel& panel, const std::filesystem::path& png, float scale) {
    // Adding 0.5 before the cast rounds to the nearest pixel: 333 * 0.5 = 166.5 becomes 167, not
    // 166.
    Picture picture(static_cast<int>(panel.size().x * scale + 0.5f), static_cast<int>(panel.size().y * scale + 0.5f));
    picture.Clear(Backdrop);
    DrawPanel(picture, panel, scale);
    return picture.SavePng(png);
}

bool ScreenRenderer::RenderDocument(UIDocument& document, const std::filesystem::path& png) {
    // Refresh comes before the panel's scale is read, so size, tree and scale belong to the same
    // state.
    document.Refresh();
    Picture picture(Engine::Screen::width(), Engine::Screen::height());
    picture.Clear(Backdrop);
    DrawPanel(picture, document.panel(), document.panel().scale());
    return picture.SavePng(png);
}

bool ScreenRenderer::RenderDisplayList(const Engine::IMGUI::DisplayList& list, int width, int height,
                                       const std::filesystem::path& png) {
    Picture picture(width, height);
    picture.Clear(Backdrop);
    DrawDisplayList(picture, list);
    return picture.SavePng(png);
}

bool ScreenRenderer::RenderScreen(const std::filesystem::path& png) {
    Picture picture(Engine::Screen::width(), Engine::Screen::height());
    picture.Clear(Backdrop);
    DrawCanvases(picture);
    for (auto* document : UIDocument::AllInDrawOrder()) {
        document->Refresh();
        DrawPanel(picture, document->panel(), document->panel().scale());
    }
    // Paints the commands the shared GUI system already holds; no new GUI frame is run here.
    DrawDisplayList(picture, Engine::IMGUI::GUISystem::Shared().displayList());
    return picture.SavePng(png);
}

}  // namespace Renderer
