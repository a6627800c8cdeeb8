/*
 * Turns five Firebase enums into their enumerator names, which the journals use as readable text.
 * The switches have no default, so a compiler that warns about unhandled enumerators can point out
 * a newly added one. A value outside the listed cases leaves the switch and gets the return below
 * it. The results are string literals, so callers may keep the pointers and must not free them.
 */
#include "Platform/Firebase/DependencyStatus.h"
#include "Platform/Firebase/FetchFailureReason.h"
#include "Platform/Firebase/FetchOutcome.h"
#include "Platform/Firebase/LastFetchStatus.h"
#include "Platform/Firebase/ValueSource.h"

namespace Platform::Firebase {

// FirebaseApp writes this text into its journal as "status", so changing a string changes those
// entries.
const char* ToString(DependencyStatus status) noexcept {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // An unlisted value, such as one made by a cast, reads as unavailable and so cannot pass for a
    // usable state.
    return "UnavailableOther";
}

const char* ToString(ValueSource source) noexcept {
    switch (source) {
        case ValueSource::StaticValue:
            return "StaticValue";
        case ValueSource::RemoteValue:
            return "RemoteValue";
        case ValueSource::DefaultValue:
            return "DefaultValue";
    }
    return "StaticValue";
}

const char* ToString(LastFetchStatus status) noexcept {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // The fallback claims neither success nor failure for an unlisted value.
    return "Pending";
}

const char* ToString(FetchFailureReason reason) noexcept {
    switch (reason) {
        case FetchFailureReason::Unknown:
            return "Unknown";
        case FetchFailureReason::Error:
            return "Error";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Invalid:
            return "Invalid";
    }
    return "Unknown";
}

// RemoteConfig::FetchAsync journals this text as "outcome", both at the call and at completion.
const char* ToString(FetchOutcome outcome) noexcept {
    switch (outcome) {
        case FetchOutcome::Success:
            return "Success";
        case FetchOutcome::Throttled:
            return "Throttled";
        case FetchOutcome::Failed:
            return "Failed";
        case FetchOutcome::Invalid:
            return "Invalid";
        case FetchOutcome::Pending:
            return "Pending";
        case FetchOutcome::Cancelled:
            return "Cancelled";
        case FetchOutcome::Faulted:
            return "Faulted";
    }
    return "Success";
}

}  // namespace Platform::Firebase
