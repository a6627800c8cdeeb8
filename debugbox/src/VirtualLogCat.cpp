/*
 * Hands a line to three receivers in a fixed order: the registered callback, the log cache and the
 * handler in LogHandler. They are called on the thread that calls Log, which for an async printer
 * is the logger's thread. An exception from one keeps the later ones from getting the line.
 */
#include "Foundation/IO/VirtualLogCat.h"

#include "CallbackSlot.h"
#include "Foundation/IO/Dumps/LogHandler.h"
#include "ProcessReset.h"
#include "Vantor/Box/LogCache.h"

namespace Foundation::IO {

namespace {
detail::CallbackSlot<VirtualLogCat::Callback>& Slot() {
    static auto& slot = *new detail::CallbackSlot<VirtualLogCat::Callback>;  // outlives the logger thread
    return slot;
}
}  // namespace

void VirtualLogCat::SetOnMessageReceivedThreaded(Callback callback) {
    detail::EnsureProcessReset();
    Slot().Set(std::move(callback));
}

void VirtualLogCat::Log(std::string_view tag, int priority, std::string_view message,
                        const std::shared_ptr<const StackTrace>& stackTrace) {
    // Runs ahead of the push, so the callback sees a cache that does not yet hold this line.
    if (const auto callback = Slot().Get()) (*callback)(priority, tag, message, stackTrace);
    Vantor::Box::LogCache::PushLog(priority, tag, message, stackTrace);
    Dumps::LogHandler::Call(priority, tag, message);
}

void VirtualLogCat::ResetForTests() noexcept {
    Slot().Set(nullptr);
}

}  // namespace Foundation::IO
