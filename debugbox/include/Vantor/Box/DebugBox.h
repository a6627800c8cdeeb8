#pragma once

#include <memory>
#include <string>

#include "Engine/Vector2.h"
#include "Vantor/Box/DebugBoxToolKit.h"
#include "Vantor/Box/MessageSlice.h"
#include "Vantor/Box/MessageType.h"

namespace Vantor::Box {

// What the game and the packages call: start the box, open single-panel windows, show alerts and
// messages, switch the log cache. Main thread.
class DebugBox {
public:
    static void Run() { Run({0, 0}); }
    static void Run(Engine::Vector2 position) { DebugBoxToolKit::Run(position); }
    template <class T>
    static bool OpenUIPanel() {
        return DebugBoxToolKit::OpenUIPanel<T>();
    }
    static void Alert(std::string message, MessageType type) { DebugBoxToolKit::Alert(std::move(message), type); }
    static void Message(std::shared_ptr<MessageSlice> slice) { DebugBoxToolKit::Message(std::move(slice)); }
    static void Back() { BackDebugWindow(); }
    static void BackDebugWindow() { DebugBoxToolKit::BackDebugWindow(); }
    static void CloseDebugWindow() { DebugBoxToolKit::CloseDebugWindow(); }
    static void OnDestroy() { DebugBoxToolKit::OnDestroy(); }
    // Stores both values, then starts (enable) or stops the cache's engine subscription.
    static void SetLogCache(bool enable, int maxCacheSize);
};

}  // namespace Vantor::Box
