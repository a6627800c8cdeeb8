#pragma once

#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/IMGUI/DisplayList.h"
#include "Engine/IMGUI/Event.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayoutOption.h"
#include "Engine/IMGUI/GUISkin.h"
#include "Engine/UIElements/TextMeasurer.h"

namespace Engine::IMGUI::detail {

inline constexpr float kHuge = 1e9f;

// One node of the automatic layout: a control (leaf), a horizontal or vertical group, or a scroll
// view (whose one child is its content group).
struct LayoutEntry {
    enum class Kind { Leaf, Group, Scroll };
    Kind kind = Kind::Leaf;
    float minW = 0, maxW = 0, minH = 0, maxH = 0;
    bool stretchW = false, stretchH = false;
    float fixedW = -1, fixedH = -1;  // set by options or the style
    float userMinW = -1, userMaxW = -1, userMinH = -1, userMaxH = -1;
    RectOffset margin;
    Rect rect;
    // A leaf whose height depends on its width.
    bool wraps = false;
    GUIContent content;
    std::shared_ptr<const GUIStyle> style;
    // Groups.
    bool vertical = true;
    RectOffset padding;
    float spacing = 0;
    std::vector<std::unique_ptr<LayoutEntry>> children;
    std::size_t cursor = 0;
};

struct LayoutContext {
    std::unique_ptr<LayoutEntry> root;
    std::vector<LayoutEntry*> stack;
};

struct WindowState {
    int id = 0;
    Rect rect;
    Rect returned;
    Vector2 minSize;
    bool known = false;
    bool layout = false;
    bool registered = false;
    WindowFunction func;
    std::string title;
    GUIStyle style;
    GUILayoutOptions options;
    GUIMatrix matrix;
    LayoutContext context;
    std::vector<DrawCommand> commands;
};

struct ClipFrame {
    Rect clip;        // GUI coordinates (after the matrix's inverse)
    Vector2 origin;   // where the current coordinates start, in GUI coordinates
};

struct ScrollState {
    Vector2 position;
    bool apply = false;
    Rect rect;       // where the view is, current coordinates of its parent
    Rect viewRect;   // the content
    Rect visible;    // the part of the content in view (content coordinates)
    // Drag scrolling: a press inside the view, and whether it has become a drag.
    bool pressed = false;
    bool dragging = false;
    Vector2 pressAt;       // parent coordinates
    Vector2 scrollAtPress;
};

struct GUIState {
    Vector2 screen{1080, 1920};
    std::deque<Event> queue;  // positions in screen pixels
    Vector2 lastMouse;
    DisplayList display;
    std::size_t passes = 0;
    std::shared_ptr<const UIElements::ITextMeasurer> measurer = UIElements::FixedWidthTextMeasurer::Shared();
    GUISkin builtin;
    const GUISkin* skin = nullptr;
    int hot = 0;
    int hotOwner = -1;  // window id holding the hot control; -1 the plain controls
    int keyboard = 0;
    int keyboardOwner = -1;
    std::vector<std::string> errors;

    // The running pass.
    Event event;
    EventType passType = EventType::Ignore;  // the event's type for the receiving part
    Vector2 screenMouse;
    Vector2 previousMouse;  // screen pixels, before this pass's event
    Color color{1, 1, 1, 1}, background{1, 1, 1, 1}, content{1, 1, 1, 1};
    bool enabled = true;
    bool changed = false;
    GUIMatrix matrix;
    int nextId = 0;
    std::vector<ClipFrame> clips;
    LayoutContext main;
    std::vector<LayoutContext*> contexts;  // innermost last
    std::vector<std::unique_ptr<LayoutContext>> areas;
    std::size_t areaIndex = 0;
    std::map<int, WindowState> windows;
    std::vector<int> order;           // back to front
    std::vector<int> registeredOrder;  // this pass
    int focusedWindow = -1;
    int currentWindow = -1;  // -1: the plain controls
    int targetWindow = -1;   // who receives the pass's input event
    std::vector<DrawCommand> mainCommands;
    std::vector<DrawCommand>* sink = &mainCommands;
    std::map<int, ScrollState> scrolls;
    std::vector<int> scrollStack;
    Rect lastRect;

    bool isLayout() const noexcept { return event.type == EventType::Layout; }
    bool isRepaint() const noexcept { return event.type == EventType::Repaint; }
    const GUISkin& Skin() const noexcept { return skin ? *skin : builtin; }
    // The current coordinates' origin in GUI coordinates.
    Vector2 Origin() const noexcept { return clips.empty() ? Vector2{} : clips.back().origin; }
    Vector2 Mouse() const noexcept {
        const Vector2 gui = matrix.InverseMultiplyPoint(screenMouse);
        const Vector2 o = Origin();
        return {gui.x - o.x, gui.y - o.y};
    }
    void RefreshMouse() noexcept { event.mousePosition = Mouse(); }
    // Inside the rect (current coordinates) and inside the clip.
    bool HitTest(const Rect& r) const noexcept {
        const Vector2 m = Mouse();
        if (!r.Contains(m)) return false;
        const Vector2 gui = matrix.InverseMultiplyPoint(screenMouse);
        return TopClip().Contains(gui);
    }
    // The innermost clip in GUI coordinates; outside any group it is the screen seen through the
    // current matrix (which the GUI code may change at any time).
    Rect TopClip() const noexcept {
        if (clips.size() > 1) return clips.back().clip;
        const Vector2 a = matrix.InverseMultiplyPoint({0, 0});
        const Vector2 b = matrix.InverseMultiplyPoint(screen);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    Rect ToScreen(const Rect& r) const noexcept {
        const Vector2 o = Origin();
        const Vector2 a = matrix.MultiplyPoint({r.x + o.x, r.y + o.y});
        return {a.x, a.y, r.width * matrix.scale.x, r.height * matrix.scale.y};
    }
    Rect ClipOnScreen() const noexcept {
        const Rect c = TopClip();
        const Vector2 a = matrix.MultiplyPoint({c.x, c.y});
        return {a.x, a.y, c.width * matrix.scale.x, c.height * matrix.scale.y};
    }
    // Pushes a clip (current coordinates) that also moves the origin by `shift` inside it.
    void PushClip(const Rect& r, Vector2 shift) {
        const Vector2 o = Origin();
        Rect abs{r.x + o.x, r.y + o.y, r.width, r.height};
        abs = abs.Intersect(TopClip());
        clips.push_back({abs, {r.x + o.x + shift.x, r.y + o.y + shift.y}});
        RefreshMouse();
    }
    void PopClip() {
        if (clips.size() > 1) clips.pop_back();
        RefreshMouse();
    }
    LayoutContext& Context() { return contexts.empty() ? main : *contexts.back(); }
    Color Tint(Color c, const Color& by) const noexcept {
        return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a * (enabled ? 1.0f : 0.5f)};
    }
};

// The running system's state; throws std::logic_error outside a pass.
GUIState& Current();

// Layout: the entries of the current group.
Rect LayoutLeaf(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options, bool wraps);
Rect LayoutFixed(float w, float h, const GUIStyle& style, const GUILayoutOptions& options);
void BeginLayoutGroup(bool vertical, const GUIStyle& style, const GUILayoutOptions& options);
LayoutEntry* BeginLayoutScroll(const GUILayoutOptions& options, const GUIStyle& style);
void EndLayoutGroup();
void ComputeLayout(LayoutEntry& root, const Rect& area, bool sizeToContent, Vector2* fitted);
std::unique_ptr<LayoutEntry> NewRoot(const GUIStyle& style);
Rect RegisterWindow(GUIState& s, int id, const Rect& rect, WindowFunction func, const std::string& title,
                    const GUIStyle& style, bool layout, const GUILayoutOptions& options);

}  // namespace Engine::IMGUI::detail
