#pragma once

#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"

// Whether every call made to the Firebase stand-ins has completed. Tests step until it holds before the
// engine goes, so no coroutine is left waiting on a delivery that the engine would drop.
inline bool FirebaseIdle() {
    const auto& app = Platform::Firebase::FirebaseApp::Journal();
    const auto& rc = Platform::Firebase::RemoteConfig::DefaultInstance().Journal();
    return app.Count("CheckDependenciesAsync") == app.Count("CheckDependenciesCompleted") &&
           app.Count("FixDependenciesAsync") == app.Count("FixDependenciesCompleted") &&
           rc.Count("SetDefaultsAsync") == rc.Count("SetDefaultsCompleted") &&
           rc.Count("FetchAsync") == rc.Count("FetchCompleted") &&
           rc.Count("ActivateAsync") == rc.Count("ActivateCompleted");
}
