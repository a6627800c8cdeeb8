/*
 * Holds one process-wide message callback and hands it the lines passed to Call. While the slot is
 * empty, Call does nothing.
 */
#include "Foundation/IO/Dumps/LogHandler.h"

#include "CallbackSlot.h"
#include "ProcessReset.h"

namespace Foundation::IO::Dumps {

namespace {
detail::CallbackSlot<LogMessageHandler>& Slot() {
    static auto& slot = *new detail::CallbackSlot<LogMessageHandler>;  // outlives the logger thread
    return slot;
}
}  // namespace

void LogHandler::SetLogMessageReceived(LogMessageHandler handler) {
    // The engine-end reset is registered before the handler is stored, so the engine's end also
    // clears this handler.
    detail::EnsureProcessReset();
    Slot().Set(std::move(handler));
}

void LogHandler::Call(int priority, std::string_view tag, std::string_view message) {
    if (const auto handler = Slot().Get()) (*handler)(priority, tag, message);
}

void LogHandler::ResetForTests() noexcept {
    Slot().Set(nullptr);
}

}  // namespace Foundation::IO::Dumps
