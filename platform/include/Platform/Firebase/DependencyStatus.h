#pragma once

namespace Platform::Firebase {

// Whether the phone's Firebase dependencies are usable, as the SDK's dependency check reports it.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status) noexcept;

}  // namespace Platform::Firebase
