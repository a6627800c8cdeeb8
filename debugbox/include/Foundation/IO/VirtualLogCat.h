#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Foundation/IO/StackTrace.h"

namespace Foundation::IO {

// The virtual console: lines for the debug box's log cache.
class VirtualLogCat {
public:
    // (priority, tag, message, stack trace or null), called on the writing thread.
    using Callback = std::function<void(int, std::string_view, std::string_view,
                                        const std::shared_ptr<const StackTrace>&)>;

    // The game's slot; empty unless filled. Any thread may set it.
    static void SetOnMessageReceivedThreaded(Callback callback);

    // The slot, then the log cache (which records only while enabled and captures a stack when none
    // is given), then the line hook.
    static void Log(std::string_view tag, int priority, std::string_view message,
                    const std::shared_ptr<const StackTrace>& stackTrace);

    static void ResetForTests() noexcept;
};

}  // namespace Foundation::IO
