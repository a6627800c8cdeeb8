#pragma once

#include <string>

#include "Platform/Common/Journal.h"
#include "Tasks/Task.h"

namespace Platform::Firebase {

// How the stand-in answers GetTokenAsync.
struct MessagingScript {
    std::string token = "fake-fcm-token-0001";
    bool fails = false;
    int frames = 1;
};

// Stand-in of Firebase Messaging: the device's push token. The task completes on the main thread after
// the script's frames. Journaled under "firebase" ("GetTokenAsync", "TokenCompleted").
class Messaging {
public:
    static Tasks::Task<std::string> GetTokenAsync();

    static void SetScript(MessagingScript script);
    static Platform::Journal& Journal();
    static void Reset();
};

}  // namespace Platform::Firebase
