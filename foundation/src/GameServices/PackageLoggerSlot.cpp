#include "Foundation/GameServices/PackageLoggerSlot.h"

#include "Foundation/GameServices/LogUtils.h"

namespace Foundation::GameServices {

ILogger* PackageLoggerSlot::Get(const IPackageAPI& owner) const {
    std::call_once(once_, [&] { logger_ = LogUtils::ProvideLogger(&owner, mask_); });
    return logger_.get();
}

}  // namespace Foundation::GameServices
