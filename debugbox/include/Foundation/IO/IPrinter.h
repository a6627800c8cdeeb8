#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "Foundation/IO/StackTrace.h"

namespace Foundation::IO {

// A printer of the developer logger (not the framework's IPrinter of Foundation::GameServices).
class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Printf(int priority, std::string_view tag, std::string_view message,
                        std::shared_ptr<const StackTrace> stackTrace) = 0;
    // Lines below this priority are dropped: 2 passes all, 8 none. Any thread may read and set it;
    // held here so the test that drops a line is one load, without a call.
    int LoggableLevel() const noexcept { return loggableLevel_.load(std::memory_order_relaxed); }
    void SetLoggableLevel(int level) noexcept { loggableLevel_.store(level, std::memory_order_relaxed); }
    virtual bool RequiredStacktrace() const noexcept = 0;

private:
    std::atomic<int> loggableLevel_{2};
};

}  // namespace Foundation::IO
