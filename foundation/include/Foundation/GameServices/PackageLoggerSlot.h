#pragma once

#include <memory>
#include <mutex>

#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Foundation/GameServices/LogLevel.h"

namespace Foundation::GameServices {

// A package's logger, made on first use with the mask taken at construction. (Made late because the tag
// comes from the package's Id, a virtual call that C++ cannot make while the package is being built.)
class PackageLoggerSlot {
public:
    explicit PackageLoggerSlot(LogLevel mask) noexcept : mask_(mask) {}

    ILogger* Get(const IPackageAPI& owner) const;
    LogLevel Mask() const noexcept { return mask_; }

private:
    const LogLevel mask_;
    mutable std::once_flag once_;
    mutable std::shared_ptr<ILogger> logger_;
};

}  // namespace Foundation::GameServices
