#pragma once

#include <functional>

namespace MorrowMediation::Core {

// Runs the action now when on the main thread, else posts it there; a failure goes to the
// unhandled-error sink either way (the fire-and-forget road of client operations and callbacks).
void RunOnMainOrPost(std::function<void()> action);

}  // namespace MorrowMediation::Core
