#pragma once

#include "Platform/Common/Journal.h"
#include "Platform/Firebase/DependencyStatus.h"
#include "Platform/Firebase/FirebaseAppScript.h"
#include "Tasks/Task.h"

namespace Platform::Firebase {

// Stand-in of the Firebase app's dependency check and fix. The answers come from the script; tasks
// complete on the main thread, the script's number of engine frames after the call, so continuations
// awaited there stay there. Any thread may call.
class FirebaseApp {
public:
    static Tasks::Task<DependencyStatus> CheckDependenciesAsync();
    // Completes once the "phone" has tried to repair its dependencies; later checks report the
    // script's statusAfterFix.
    static Tasks::Task<> FixDependenciesAsync();
    // A check, then a fix when the check did not report Available; yields the final status.
    static Tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync();

    static void SetScript(const FirebaseAppScript& script);
    static FirebaseAppScript Script();
    // Calls received: "CheckDependenciesAsync", "FixDependenciesAsync", and their completions
    // ("CheckDependenciesCompleted", "FixDependenciesCompleted").
    static Platform::Journal& Journal();

    // Default script, no fix applied, empty journal. The engine runs it when it ends.
    static void Reset();
};

}  // namespace Platform::Firebase
