/*
 * Lets a caller read a start-up's current status without changing it.
 */
#pragma once

#include "Foundation/GameServices/Status.h"

namespace Foundation::GameServices {

class IStatus {
public:
    virtual ~IStatus() = default;
    virtual Status CurrentStatus() const = 0;
};

}  // namespace Foundation::GameServices
