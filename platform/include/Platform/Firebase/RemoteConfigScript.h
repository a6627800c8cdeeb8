#pragma once

#include <chrono>
#include <deque>

#include "Platform/Common/DeliveryThread.h"
#include "Platform/Firebase/FetchOutcome.h"

namespace Platform::Firebase {

// One fetch's answer: its outcome, and the engine steps until it completes ("slow by N frames").
struct FetchScript {
    FetchOutcome outcome = FetchOutcome::Success;
    int frames = 1;
};

// What the stand-in's "server" does. Tests fill it and hand it to RemoteConfig::SetScript.
struct RemoteConfigScript {
    // One entry per FetchAsync, taken in order; once empty, `otherFetches` answers.
    std::deque<FetchScript> fetches;
    FetchScript otherFetches;
    // Engine steps until SetDefaultsAsync and ActivateAsync complete.
    int setDefaultsFrames = 1;
    int activateFrames = 1;
    // How long a throttled fetch refuses further fetches (sets ThrottledEndTime).
    std::chrono::seconds throttleFor = std::chrono::hours(1);
    DeliveryThread thread = DeliveryThread::Main;
};

}  // namespace Platform::Firebase
