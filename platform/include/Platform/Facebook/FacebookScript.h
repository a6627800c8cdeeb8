#pragma once

#include <string>

#include "Platform/Common/DeliveryThread.h"

namespace Platform::Facebook {

// How the stand-in's SDK start-up goes.
struct FacebookScript {
    // After Init's callback the SDK reports itself initialised.
    bool initSucceeds = true;
    // Engine steps until Init calls back (0: at once, on the calling thread).
    int frames = 1;
    DeliveryThread thread = DeliveryThread::Main;
    // The SDK was already started (by its own auto-init) before anyone called Init.
    bool alreadyInitialized = false;
    // The deferred app link FetchDeferredAppLinkData answers with (empty: none), after its frames.
    std::string deferredUrl;
    std::string deferredTargetUrl;
    int deferredFrames = 1;
};

}  // namespace Platform::Facebook
