#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/IPackageAPI.h"

namespace Foundation::GameServices {

// A package that extends another one: started by that package after it came up.
class IPackageExtension : public virtual IPackageAPI {
public:
    // The Id of the extended package; absent: registered and started as an ordinary package.
    virtual std::optional<std::string> PackageId() const = 0;
};

}  // namespace Foundation::GameServices
