#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tasks/AtomicEvent.h"
#include "Vantor/Box/MenuAction.h"
#include "Vantor/Box/MessageType.h"

namespace Vantor::Box {

// A message for a dialog: type, text and at least one button. Close() asks whatever shows it to go.
class MessageSlice {
public:
    // The first button is titled `menu` ("确定" when none) and runs `action`.
    MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                 std::function<void()> action);
    // The same, but the button hands the slice to `action` (so the handler can Close it).
    MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                 std::function<void(MessageSlice&)> action);
    MessageSlice(const MessageSlice&) = delete;
    MessageSlice& operator=(const MessageSlice&) = delete;

    MessageType Type;
    std::optional<std::string> Message;

    MessageSlice& AddMenu(std::string menuText, std::function<void()> action);
    const std::vector<MenuAction>& Menus() const noexcept { return _actions; }
    // Handlers may be added and removed from any thread.
    Tasks::AtomicEvent<>& CloseEvent() noexcept { return closeEvent_; }
    void Close();

private:
    std::vector<MenuAction> _actions;
    Tasks::AtomicEvent<> closeEvent_;
};

}  // namespace Vantor::Box
