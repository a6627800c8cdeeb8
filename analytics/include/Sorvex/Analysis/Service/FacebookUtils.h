#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "Foundation/GameServices/InitResult.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::Service {

// Starts the Facebook SDK once per process (per engine in tests), after the engine's first frame, on
// the main thread. Its hide callback sets the engine's time scale (1 shown, 0 hidden).
class FacebookUtils {
public:
    static FacebookUtils& Instance();

    // Every call waits on the one start-up result; any thread.
    Tasks::Task<Foundation::GameServices::InitResult> Initialize();

    FacebookUtils(const FacebookUtils&) = delete;
    FacebookUtils& operator=(const FacebookUtils&) = delete;
    static void ResetForTests();

    // Completed with true at the engine's first frame.
    Tasks::TaskCompletionSource<bool> EnvironmentTask;

private:
    FacebookUtils() = default;
    void SubscribeFirstFrame();
    static Tasks::Task<Foundation::GameServices::InitResult> Run(FacebookUtils* self);

    // Main thread.
    std::optional<Tasks::TaskCompletionSource<Foundation::GameServices::InitResult>> FacebookInitSource;
    std::uint64_t firstFrameToken_ = 0;
};

}  // namespace Sorvex::Analysis::Service
