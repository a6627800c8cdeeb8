#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/IMGUI/DisplayList.h"
#include "Engine/IMGUI/Event.h"
#include "Engine/IMGUI/GUISkin.h"
#include "Engine/UIElements/TextMeasurer.h"

namespace Engine::IMGUI {

namespace detail {
struct GUIState;
}

// The immediate-mode GUI runtime: queues the pointer and key input, runs the GUI code once per
// event (each event preceded by a layout pass), then a layout and a repaint pass that records the
// display list. Hot and keyboard control, windows and scroll states persist across frames.
class GUISystem {
public:
    using GUIFunction = std::function<void()>;

    GUISystem();
    ~GUISystem();
    GUISystem(const GUISystem&) = delete;
    GUISystem& operator=(const GUISystem&) = delete;

    // Screen pixels (y down).
    void SetScreenSize(Vector2 size) noexcept;
    Vector2 screenSize() const noexcept;

    // Input for the next frame, in screen pixels.
    void MouseDown(Vector2 position, int button = 0, EventModifiers modifiers = EventModifiers::None);
    void MouseUp(Vector2 position, int button = 0);
    void MouseMove(Vector2 position);
    void MouseDrag(Vector2 position, int button = 0);
    void KeyDown(KeyCode key, char32_t character = 0, EventModifiers modifiers = EventModifiers::None);
    void Type(std::string_view text);  // one KeyDown per character (UTF-8)
    void ScrollWheel(Vector2 position, Vector2 delta);
    void Tap(Vector2 position);
    void Drag(Vector2 from, Vector2 to, int steps = 4);
    std::size_t pendingEvents() const noexcept;

    // The queued events, then a repaint. Returns the repaint's display list.
    const DisplayList& Frame(const GUIFunction& onGUI);
    // One event (a layout pass first, unless the event is a layout).
    void Dispatch(const Event& event, const GUIFunction& onGUI);
    const DisplayList& displayList() const noexcept;
    std::size_t passes() const noexcept;

    void SetTextMeasurer(std::shared_ptr<const UIElements::ITextMeasurer> measurer);
    const UIElements::ITextMeasurer& textMeasurer() const noexcept;
    const GUISkin& builtinSkin() const noexcept;

    int hotControl() const noexcept;
    int keyboardControl() const noexcept;
    // Errors of passes that failed (the GUI code threw, or asked the layout for controls it did not
    // announce); the pass ends, the next one starts clean.
    const std::vector<std::string>& errors() const noexcept;

    // The system of the running pass; null outside one.
    static GUISystem* Current() noexcept;
    // The process-wide system that the engine's GUI behaviours draw with (reset with the engine).
    static GUISystem& Shared();

    detail::GUIState& state() noexcept { return *state_; }

private:
    std::unique_ptr<detail::GUIState> state_;
};

}  // namespace Engine::IMGUI
