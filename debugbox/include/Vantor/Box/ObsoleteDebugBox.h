#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/EventSystems/IRaycaster.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUIBehaviour.h"
#include "Tasks/AtomicEvent.h"
#include "Vantor/Box/AlertWindow.h"
#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/MessageSlice.h"
#include "Vantor/Box/MessageType.h"
#include "Vantor/Box/SingleWindow.h"
#include "Vantor/Box/WindowDelegate.h"

namespace Vantor::Box {

// The host of the legacy immediate-mode box: one hidden object "Vantor" that draws its windows scaled
// to the 480 x 960 design and, while a window wants it, keeps pointer input from the game's own UI.
// Main thread.
class ObsoleteDebugBox final : public Engine::IMGUI::GUIBehaviour, public Engine::EventSystems::IRaycaster {
public:
    static constexpr int SortingOrder = 10000;

    static ObsoleteDebugBox* Get() noexcept;
    static ObsoleteDebugBox* GetOrCreateDebugBox();

    // Opens the main window once.
    static void Run();
    // Focuses the open single window of T, or opens one. False when T is abstract or not a legacy
    // panel.
    template <class T>
    static bool OpenPanel() {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<IDebugPanel, T>) {
            return false;
        } else {
            ObsoleteDebugBox* host = GetOrCreateDebugBox();
            if (auto* open = host->FindSingleWindowByPanel<T>()) {
                host->Focus(open->WindowId());
                return true;
            }
            host->CreateWindow(std::make_shared<SingleWindow>(std::make_shared<T>()));
            return true;
        }
    }
    static void Alert(const std::optional<std::string>& message, MessageType type);
    static void Message(std::shared_ptr<MessageSlice> slice);
    static void BackDebugWindow();
    template <class T>
    static void CloseWindow() {
        ObsoleteDebugBox* host = Get();
        if (host == nullptr) return;
        if constexpr (std::is_base_of_v<SingleWindow, T>) {
            throw std::logic_error("Call CloseSingleWindow instead");
        } else {
            host->DestroyWindow(host->FindWindow<T>());
        }
    }
    template <class T>
    static void CloseSingleWindow() {
        if (ObsoleteDebugBox* host = Get()) host->DestroyWindow(host->FindSingleWindowByPanel<T>());
    }

    void CreateWindow(std::shared_ptr<WindowDelegate> window);
    // Closed at once, or after the running pass when the pass is drawing (the window's own code may
    // still be on the stack).
    void DestroyWindow(WindowDelegate* window);

    // The first open window whose run-time type is exactly T.
    template <class T>
    T* FindWindow() const {
        for (const auto& window : _windowDelegates) {
            const WindowDelegate& open = *window;
            if (!open.closed && typeid(open) == typeid(T)) return static_cast<T*>(window.get());
        }
        return nullptr;
    }
    template <class T>
    SingleWindow* FindSingleWindowByPanel() const {
        for (const auto& window : _windowDelegates) {
            const WindowDelegate& open = *window;
            if (open.closed || typeid(open) != typeid(SingleWindow)) continue;
            auto* single = static_cast<SingleWindow*>(window.get());
            if (single->PanelType() == typeid(T)) return single;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<WindowDelegate>>& windowDelegates() const noexcept { return _windowDelegates; }

    Tasks::AtomicEvent<> OnGUIEvent;
    Tasks::AtomicEvent<> OnFrameEvent;

    // Scale and offset that fit the 480 x 960 design into a w x h screen.
    static Engine::IMGUI::GUIMatrix CalculateMatrix(float width, float height);
    const Engine::IMGUI::GUIMatrix& guiScaledMatrix() const noexcept { return _guiScaledMatrix; }
    static constexpr Engine::Vector2 ReferenceResolution{480, 960};

    // Pointer blocking: one hit of sorting order 10000 while any open window intercepts.
    void Raycast(Engine::Vector2 screenPosition, std::vector<Engine::EventSystems::RaycastResult>& results) override;
    int sortOrderPriority() const override { return INT_MAX; }
    int renderOrderPriority() const override { return INT_MAX; }
    bool Intercepts() const;

    // Gives a window the focus and brings it to the front at the next pass.
    void Focus(int windowId) { pendingFocus_.push_back(windowId); }

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    struct Subscription {
        WindowDelegate* window;
        std::uint64_t gui = 0;
        std::uint64_t frame = 0;
    };
    void Unsubscribe(WindowDelegate* window);
    void FlushClosed();

    Engine::IMGUI::GUIMatrix _guiScaledMatrix;
    std::vector<std::shared_ptr<WindowDelegate>> _windowDelegates;
    std::vector<Subscription> subscriptions_;
    std::vector<std::shared_ptr<WindowDelegate>> closing_;
    std::vector<int> pendingFocus_;
    int raising_ = 0;
};

}  // namespace Vantor::Box
