#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Box/MessageSlice.h"
#include "Vantor/Box/MessageType.h"

namespace Vantor::Box {

// One dialog ("AlertDialog"). It goes when a button's action destroys it, when its slice is Closed,
// or by its own close button; whichever way, the slice forgets it.
class MessageController final : public UI::Settings::Window::WindowController {
public:
    // One "确定" button that closes the dialog.
    void SetMessage(std::string message, MessageType type);
    // A type outside 0..3 raises std::out_of_range naming "Type", before anything is attached.
    void SetMessage(std::shared_ptr<MessageSlice> slice);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<MessageSlice> slice_;
    std::uint64_t closeToken_ = 0;
};

}  // namespace Vantor::Box
