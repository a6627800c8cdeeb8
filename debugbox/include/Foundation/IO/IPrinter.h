#pragma once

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
    // Lines below this priority are dropped: 2 passes all, 8 none. Any thread may read and set it.
    virtual int LoggableLevel() const noexcept = 0;
    virtual void SetLoggableLevel(int level) noexcept = 0;
    virtual bool RequiredStacktrace() const noexcept = 0;
};

}  // namespace Foundation::IO
