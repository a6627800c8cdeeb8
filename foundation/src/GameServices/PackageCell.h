#pragma once

#include <atomic>

#include "Foundation/GameServices/Status.h"

namespace Foundation::GameServices {

class AbstractPackage;

namespace detail {

// The part of a package that waits and late callbacks may outlive it with.
struct PackageCell {
    std::atomic<Status> status{Status::Idle};
    // Cleared when the package goes (main thread only).
    AbstractPackage* owner = nullptr;
    std::atomic<bool> gone{false};
};

}  // namespace detail
}  // namespace Foundation::GameServices
