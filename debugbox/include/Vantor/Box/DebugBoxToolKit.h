#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "Engine/GameObject.h"
#include "Engine/Vector2.h"
#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Box/IUIDebugPanel.h"
#include "Vantor/Box/MessageSlice.h"
#include "Vantor/Box/MessageType.h"

namespace Vantor::Box {

class DebugController;

// Makes and holds the one live box; opens single windows and dialogs. Main thread.
class DebugBoxToolKit {
public:
    static DebugController* Debugger() noexcept;
    // Shows the box, or moves the badge of the box already shown.
    static void Run(Engine::Vector2 position);
    static void Alert(std::string message, MessageType type);
    static void Message(std::shared_ptr<MessageSlice> slice);
    static void BackDebugWindow();
    static void CloseDebugWindow();
    static void OnDestroy();

    // False (nothing made) when T is abstract or not a retained panel; a throwing constructor
    // propagates.
    template <class T>
    static bool OpenUIPanel() {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<IUIDebugPanel, T>) {
            return false;
        } else {
            static_assert(std::is_default_constructible_v<T>, "a panel has a parameterless constructor");
            OpenWindow(std::make_shared<T>());
            return true;
        }
    }
    // A new window named after the panel's title, showing it.
    static UI::Settings::Window::WindowController* OpenWindow(std::shared_ptr<IUIDebugPanel> panel);
};

}  // namespace Vantor::Box
