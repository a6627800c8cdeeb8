#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/IAPI.h"

namespace Foundation::GameServices {

// A service package as the registry sees it. Interfaces that packages implement derive virtually, so a
// package reached through several of them is one object.
class IPackageAPI : public virtual IAPI {
public:
    virtual bool AutoInit() const = 0;
    virtual bool Enable() const = 0;
    // The registry's key; absent only for odd test doubles (the logger then uses the type name).
    virtual std::optional<std::string> Id() const = 0;
};

}  // namespace Foundation::GameServices
