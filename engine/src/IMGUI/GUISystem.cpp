/*
 * Runs an immediate-mode GUI in which input is queued as events and each event is played through
 * the caller's GUI function in a pass of its own. Frame empties the queue and then runs a Layout
 * and a Repaint pass, while Dispatch puts an extra Layout pass before each input event. A pass
 * resets the drawing state, picks the window that receives the input, runs the plain controls and
 * then the windows they registered. Repaint collects draw commands per window and joins them into
 * the display list. During a pass, GUI calls find their system through a thread-local pointer.
 */
#include "Engine/IMGUI/GUISystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/Screen.h"
#include "GUIState.h"
#include "PointerPath.h"
#include "Utf8Decode.h"

namespace Engine::IMGUI {

namespace {

// Null on a thread that is not inside a pass, which is how detail::Current tells a misplaced GUI
// call.
thread_local GUISystem* tCurrent = nullptr;

// Restores the earlier pointer instead of null, so a pass of one system started inside a pass of
// another hands control back properly. Being a destructor, it also runs when an exception leaves
// the pass.
struct CurrentScope {
    explicit CurrentScope(GUISystem* s) : previous(tCurrent) { tCurrent = s; }
    ~CurrentScope() { tCurrent = previous; }
    GUISystem* previous;
};

}  // namespace

namespace detail {

GUIState& Current() {
    if (tCurrent == nullptr) throw std::logic_error("GUI functions can only be called from inside a GUI pass");
    return tCurrent->state();
}

}  // namespace detail

// Hands out the one event of the running pass by reference, so a type changed through it is what
// later controls and Dispatch read.
Event& Event::current() {
    auto& s = detail::Current();
    s.RefreshMouse();
    return s.event;
}

// While a control is hot, the other controls see pointer events as Ignore. With hot control 7, a
// MouseDrag stays MouseDrag for 7 and turns into Ignore for 9; keys, Layout and Repaint pass
// through unchanged. Outside a pass there is no hot control to ask, so nothing is filtered.
EventType Event::GetTypeForControl(int controlId) const {
    const bool pointer = type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseDrag ||
                         type == EventType::MouseMove || type == EventType::ScrollWheel;
    if (!pointer) return type;
    const int hot = GUISystem::Current() ? GUISystem::Current()->hotControl() : 0;
    return hot == 0 || hot == controlId ? type : EventType::Ignore;
}

GUISystem::GUISystem() : state_(std::make_unique<detail::GUIState>()) {
    // Without an engine the state keeps its default size until SetScreenSize is called.
    if (GameEngine::Exists()) state_->screen = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

GUISystem::~GUISystem() = default;

void GUISystem::SetScreenSize(Vector2 size) noexcept { state_->screen = size; }
Vector2 GUISystem::screenSize() const noexcept { return state_->screen; }

namespace {

Event Mouse(EventType type, Vector2 p, int button, EventModifiers modifiers = EventModifiers::None) {
    Event e;
    e.type = type;
    e.mousePosition = p;
    e.button = button;
    e.modifiers = modifiers;
    e.clickCount = type == EventType::MouseDown ? 1 : 0;
    return e;
}

}  // namespace

// Input methods just append to the queue. The GUI function sees the event when Frame dispatches
// it, in the order it was queued.
void GUISystem::MouseDown(Vector2 p, int button, EventModifiers modifiers) {
    state_->queue.push_back(Mouse(EventType::MouseDown, p, button, modifiers));
}
void GUISystem::MouseUp(Vector2 p, int button) { state_->queue.push_back(Mouse(EventType::MouseUp, p, button)); }
void GUISystem::MouseMove(Vector2 p) { state_->queue.push_back(Mouse(EventType::MouseMove, p, 0)); }
void GUISystem::MouseDrag(Vector2 p, int button) { state_->queue.push_back(Mouse(EventType::MouseDrag, p, button)); }

void GUISystem::KeyDown(KeyCode key, char32_t character, EventModifiers modifiers) {
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = key;
    e.character = character;
    e.modifiers = modifiers;
    // The position is that of the last dispatched pointer event, so moves still waiting in the
    // queue do not show in it.
    e.mousePosition = state_->lastMouse;
    state_->queue.push_back(e);
}

// Sends one KeyDown per code point, not per byte, with no key code. The loop depends on
// NextCodePoint moving i forward.
void GUISystem::Type(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) KeyDown(KeyCode::None, Engine::detail::NextCodePoint(text, i));
}

void GUISystem::ScrollWheel(Vector2 p, Vector2 delta) {
    Event e = Mouse(EventType::ScrollWheel, p, 0);
    e.delta = delta;
    state_->queue.push_back(e);
}

void GUISystem::Tap(Vector2 p) {
    MouseDown(p);
    MouseUp(p);
}

// Queues the whole gesture at once; a single Frame call then plays press, moves and release, each
// in its own pass.
void GUISystem::Drag(Vector2 from, Vector2 to, int steps) {
    MouseDown(from);
    Engine::detail::WalkPointer(from, to, steps, [&](Vector2 p) { MouseDrag(p); });
    MouseUp(to);
}

std::size_t GUISystem::pendingEvents() const noexcept { return state_->queue.size(); }
const DisplayList& GUISystem::displayList() const noexcept { return state_->display; }
std::size_t GUISystem::passes() const noexcept { return state_->passes; }

void GUISystem::SetTextMeasurer(std::shared_ptr<const UIElements::ITextMeasurer> measurer) {
    // Null selects the shared fixed-width measurer, which keeps the dereference in textMeasurer
    // valid.
    state_->measurer = measurer ? std::move(measurer) : UIElements::FixedWidthTextMeasurer::Shared();
}
const UIElements::ITextMeasurer& GUISystem::textMeasurer() const noexcept { return *state_->measurer; }
const GUISkin& GUISystem::builtinSkin() const noexcept { return state_->builtin; }
int GUISystem::hotControl() const noexcept { return state_->hot; }
int GUISystem::keyboardControl() const noexcept { return state_->keyboard; }
const std::vector<std::string>& GUISystem::errors() const noexcept { return state_->errors; }
GUISystem* GUISystem::Current() noexcept { return tCurrent; }

GUISystem& GUISystem::Shared() {
    // Allocated once and not deleted, so the system stays usable while other static objects are
    // destroyed at exit.
    static GUISystem* shared = [] {
        auto* s = new GUISystem();
        GameEngine::RegisterProcessReset([] {
            // A fresh system for the next engine: nothing of the old frames carries over.
            GUISystem& again = GUISystem::Shared();
            // The system object stays in place and its state is replaced, so references to the
            // system hold, while references taken earlier from displayList, errors or builtinSkin
            // do not. Events still queued are dropped with the old state.
            again.state_ = std::make_unique<detail::GUIState>();
        });
        return s;
    }();
    return *shared;
}

namespace {

using detail::GUIState;
using detail::WindowState;

// Which window (front first) holds the screen point; -1 for none.
int WindowAt(GUIState& s, Vector2 screen) {
    // The order list runs from back to front, so walking it in reverse finds the topmost window
    // first where windows overlap.
    for (auto it = s.order.rbegin(); it != s.order.rend(); ++it) {
        const auto found = s.windows.find(*it);
        if (found == s.windows.end()) continue;
        const WindowState& w = found->second;
        // The rect is in the window's own coordinates, so the pointer is taken back through its
        // matrix first. Under a matrix that scales by 2, screen point (200, 100) is tested as
        // (100, 50).
        const Vector2 p = w.matrix.InverseMultiplyPoint(screen);
        if (w.rect.Contains(p)) return w.id;
    }
    return -1;
}

// The end of the list is the front, both for WindowAt and for the order in which Repaint joins the
// commands. An id that is not listed changes nothing.
void BringToFront(GUIState& s, int id) {
    const auto it = std::find(s.order.begin(), s.order.end(), id);
    if (it == s.order.end()) return;
    s.order.erase(it);
    s.order.push_back(id);
}

// Runs one window with its own matrix, clip, layout context and command list, then points the
// shared state back at the plain controls. The type is passed in because a window may have to see
// Ignore or Used where the pass itself has another type.
void RunWindow(GUIState& s, WindowState& w, EventType type) {
    s.currentWindow = w.id;
    s.event.type = type;
    s.matrix = w.matrix;
    s.clips.assign(1, {{}, {0, 0}});  // the screen through the window's matrix
    s.sink = &w.commands;
    if (type == EventType::Repaint) {
        w.commands.clear();
        // The frame, then the title in the band of the top padding.
        const bool on = w.id == s.focusedWindow;
        w.style.Draw(w.rect, GUIContent::none(), false, false, on, false);
        if (!w.title.empty()) {
            // A copy of the window style with its backgrounds taken out, so that drawing the title
            // adds text without painting the frame a second time.
            GUIStyle title = w.style;
            title.normal.background = title.onNormal.background = Color{0, 0, 0, 0};
            title.normal.backgroundTexture.clear();
            title.onNormal.backgroundTexture.clear();
            title.padding = {w.style.padding.left, w.style.padding.right, 3, 0};
            title.wordWrap = false;
            // The band is as tall as the top padding but at least 16: a padding of 20 gives 20, a
            // padding of 4 gives 16.
            title.Draw({w.rect.x, w.rect.y, w.rect.width, static_cast<float>(std::max(w.style.padding.top, 16))},
                       GUIContent(w.title), false, false, on, false);
        }
    }
    // Pushed after the frame and title, which are therefore drawn under the screen-wide clip,
    // while the window's contents are held to its rect.
    s.PushClip(w.rect, {0, 0});
    s.contexts.push_back(&w.context);
    if (type == EventType::Layout) {
        // Layout builds a new tree; the other passes rewind and walk the tree of the last Layout.
        // The window function therefore has to make the same layout calls in both.
        w.context.root = detail::NewRoot(w.style);
    } else if (w.context.root) {
        w.context.root->cursor = 0;
    }
    w.context.stack.assign(1, w.context.root.get());
    std::exception_ptr failure;
    try {
        if (w.func) w.func(w.id);
    } catch (...) {
        // Held back until the context, clip and sink are restored, then rethrown for Dispatch to
        // record. A failed window also skips its layout computation.
        failure = std::current_exception();
    }
    s.contexts.pop_back();
    s.PopClip();
    s.sink = &s.mainCommands;
    s.currentWindow = -1;
    if (failure) std::rethrow_exception(failure);
    if (type == EventType::Layout && w.context.root) {
        if (w.layout) {
            // A layout window grows to its content (never below the size its code gave).
            Vector2 fitted;
            // Sizes can be computed now that the function has added its controls to the tree. The
            // fitted size goes into rect, so the next input or Repaint pass already uses it.
            detail::ComputeLayout(*w.context.root, {0, 0, w.minSize.x, w.minSize.y}, true, &fitted);
            w.rect.width = fitted.x;
            w.rect.height = fitted.y;
        } else {
            // A plain window keeps its size; automatic controls inside it share that.
            detail::ComputeLayout(*w.context.root, {0, 0, w.rect.width, w.rect.height}, false, nullptr);
        }
    }
}

}  // namespace

void GUISystem::Dispatch(const Event& input, const GUIFunction& onGUI) {
    GUIState& s = *state_;
    // Input must meet a tree that matches the current controls, so a Layout pass runs first. The
    // recursion stops after one step because Layout itself fails this test.
    if (input.type != EventType::Layout && input.type != EventType::Repaint) {
        Event layout;
        layout.type = EventType::Layout;
        layout.mousePosition = s.lastMouse;
        Dispatch(layout, onGUI);
    }
    CurrentScope scope(this);
    ++s.passes;
    s.event = input;
    s.previousMouse = s.lastMouse;
    if (input.isMouse() || input.type == EventType::ScrollWheel) {
        s.lastMouse = input.mousePosition;
        // Moves and drags get their delta from the last known position: from (10, 10) to (14, 7)
        // gives (4, -3). A wheel event keeps the delta it was queued with.
        if (input.type == EventType::MouseDrag || input.type == EventType::MouseMove)
            s.event.delta = {s.lastMouse.x - s.previousMouse.x, s.lastMouse.y - s.previousMouse.y};
    }
    s.screenMouse = s.lastMouse;
    // Anything GUI code may have changed goes back to its default. The hot control, keyboard
    // control, focused window and window order are left alone, since a press or a focus lasts over
    // many passes.
    s.color = s.background = s.content = Color{1, 1, 1, 1};
    s.enabled = true;
    s.changed = false;
    s.matrix = {};
    s.skin = nullptr;
    s.nextId = 0;
    s.clips.assign(1, {{}, {0, 0}});  // the screen through the matrix
    s.contexts.clear();
    s.areaIndex = 0;
    s.scrollStack.clear();
    s.sink = &s.mainCommands;
    s.currentWindow = -1;
    // Each pass has to register its windows again; those still unmarked at the end are removed.
    for (auto& [id, w] : s.windows) w.registered = false;
    s.registeredOrder.clear();
    if (input.type == EventType::Layout) {
        s.main.root = detail::NewRoot(GUIStyle::none());
        s.areas.clear();
    } else if (s.main.root) {
        s.main.root->cursor = 0;
    }
    // A failed pass drops the tree, so a Repaint after a failed Layout can arrive here without one
    // and starts from an empty root.
    if (!s.main.root) s.main.root = detail::NewRoot(GUIStyle::none());
    s.main.stack.assign(1, s.main.root.get());
    if (input.type == EventType::Repaint) s.mainCommands.clear();

    // Who gets the input: the window under the pointer (a press brings it to the front), the window
    // holding the hot control, or the plain controls.
    s.targetWindow = -1;
    const EventType type = input.type;
    if (type == EventType::MouseDown || type == EventType::ScrollWheel) {
        s.targetWindow = WindowAt(s, s.screenMouse);
        if (type == EventType::MouseDown) {
            if (s.targetWindow >= 0) {
                BringToFront(s, s.targetWindow);
                s.focusedWindow = s.targetWindow;
            } else {
                s.focusedWindow = -1;
            }
        }
    } else if (type == EventType::MouseUp || type == EventType::MouseDrag) {
        // A hot control keeps receiving drags and the release after the pointer has left its
        // window.
        s.targetWindow = s.hot != 0 ? s.hotOwner : WindowAt(s, s.screenMouse);
    } else if (input.isKey()) {
        // Typing follows the control with keyboard focus, then the focused window. Input that
        // matches no branch keeps -1 and goes to the plain controls.
        s.targetWindow = s.keyboard != 0 ? s.keyboardOwner : s.focusedWindow;
    }
    const bool everyone = type == EventType::Layout || type == EventType::Repaint;
    // Layout and Repaint reach everybody. With a MouseDown aimed at window 3, window 3 sees
    // MouseDown while the plain controls (-1) and the other windows see Ignore.
    const auto typeFor = [&](int window) { return everyone || window == s.targetWindow ? type : EventType::Ignore; };

    bool failed = false;
    try {
        s.event.type = typeFor(-1);
        s.RefreshMouse();
        onGUI();
        // Just the root may remain on the stack; anything above it is a group that was begun but
        // not ended.
        if (s.main.stack.size() != 1) throw std::logic_error("GUI Error: a layout group was not closed");
        if (type == EventType::Layout) {
            detail::ComputeLayout(*s.main.root, {0, 0, s.screen.x, s.screen.y}, false, nullptr);
        }
        // Windows after the plain controls, in the order their code registered them.
        const auto registered = s.registeredOrder;
        // Walks a copy, so a window function that changes the registration list cannot disturb the
        // loop.
        for (int id : registered) {
            auto it = s.windows.find(id);
            if (it == s.windows.end()) continue;
            const EventType mine = typeFor(id);
            RunWindow(s, it->second, s.event.type == EventType::Used && mine != EventType::Ignore ? EventType::Used : mine);
        }
    } catch (const std::exception& e) {
        // An exception derived from std::exception ends this pass but not the frame: its message
        // is kept for errors() and the following passes still run.
        failed = true;
        s.errors.emplace_back(e.what());
        // The engine shows a failed GUI pass on its console too.
        if (GameEngine::Exists() && GameEngine::Get().IsMainThread()) Debug::LogError(e.what());
        // The throw may have come from the middle of a nested clip or group, so these go back to
        // their base, and the half-built tree is discarded.
        s.clips.assign(1, {{}, {0, 0}});  // the screen through the matrix
        s.contexts.clear();
        s.main.root.reset();
    }
    // A release nobody claimed ends the press (its control is no longer drawn).
    if (!failed && type == EventType::MouseUp && s.event.type != EventType::Used) s.hot = 0;
    // Windows the code no longer shows are gone, and so is any press or typing they held.
    for (auto it = s.windows.begin(); it != s.windows.end();) {
        // After a failure nothing is removed, because the pass may have stopped before reaching
        // the code that registers the remaining windows.
        if (!it->second.registered && !failed) {
            if (s.hot != 0 && s.hotOwner == it->first) s.hot = 0;
            if (s.keyboard != 0 && s.keyboardOwner == it->first) s.keyboard = 0;
            s.order.erase(std::remove(s.order.begin(), s.order.end(), it->first), s.order.end());
            if (s.focusedWindow == it->first) s.focusedWindow = -1;
            it = s.windows.erase(it);
        } else {
            ++it;
        }
    }
    if (type == EventType::Repaint) {
        // Rebuilt in Repaint passes alone, so displayList() holds the last painted frame during
        // input and Layout passes.
        s.display.commands = s.mainCommands;
        // Plain controls come first and the front window last, so later commands paint over
        // earlier ones.
        for (int id : s.order) {
            const auto it = s.windows.find(id);
            if (it == s.windows.end()) continue;
            s.display.commands.insert(s.display.commands.end(), it->second.commands.begin(), it->second.commands.end());
        }
    }
}

// A Tap queues two events, which makes six passes: Layout and MouseDown, Layout and MouseUp, then
// the closing Layout and Repaint. The returned reference points at the list that the next Repaint
// overwrites.
const DisplayList& GUISystem::Frame(const GUIFunction& onGUI) {
    while (!state_->queue.empty()) {
        Event e = state_->queue.front();
        // Removed before dispatch, so events queued by the GUI function itself are handled by this
        // same loop.
        state_->queue.pop_front();
        Dispatch(e, onGUI);
    }
    Event layout;
    layout.type = EventType::Layout;
    layout.mousePosition = state_->lastMouse;
    Dispatch(layout, onGUI);
    Event repaint;
    repaint.type = EventType::Repaint;
    repaint.mousePosition = state_->lastMouse;
    Dispatch(repaint, onGUI);
    return state_->display;
}

}  // namespace Engine::IMGUI
