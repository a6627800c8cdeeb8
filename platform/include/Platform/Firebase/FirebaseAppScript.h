#pragma once

#include "Platform/Common/DeliveryThread.h"
#include "Platform/Firebase/DependencyStatus.h"

namespace Platform::Firebase {

// What the stand-in's "phone" answers to the dependency check and fix.
struct FirebaseAppScript {
    // What a check reports before any fix.
    DependencyStatus status = DependencyStatus::Available;
    // What a check reports once a fix has completed.
    DependencyStatus statusAfterFix = DependencyStatus::Available;
    // Engine steps until a check or fix completes (0: at once, on the calling thread).
    int frames = 1;
    DeliveryThread thread = DeliveryThread::Main;
    // The check task ends faulted instead of reporting a status.
    bool faultCheck = false;

    // Dependencies present.
    static FirebaseAppScript Available() { return {}; }
    // Dependencies missing, and a fix does not repair them.
    static FirebaseAppScript Missing() {
        return {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableMissing};
    }
    // Dependencies missing until a fix repairs them.
    static FirebaseAppScript Fixed() {
        return {DependencyStatus::UnavailableMissing, DependencyStatus::Available};
    }
};

}  // namespace Platform::Firebase
