#pragma once

#include <atomic>
#include <cstdint>

#include "Foundation/GameServices/InitResult.h"
#include "Tasks/Task.h"

namespace Sorvex::Core::Utils {

// Whether the phone's Firebase dependencies are usable, answered once per process and awaited before
// any Firebase SDK is called. Only the first answer counts.
class FirebaseUtil {
public:
    // Made on first use (per engine in tests); it then waits for the engine's first frame.
    static FirebaseUtil& Instance();

    // Starts the check (once) without waiting for it and returns the one shared task. With the core
    // settings' CheckDependencies off outside the editor it answers Success and asks Firebase nothing.
    // Otherwise, after the first frame, Success when the SDK reports the dependencies available, else
    // Failure (followed by one fix request; the answer stays Failure). An error in the check is written
    // to the engine console and answers Failure. Any thread; the task may complete on any thread.
    Tasks::Task<Foundation::GameServices::InitResult> Initialize();

    // The check has been started.
    bool IsInitialized() const noexcept { return isInitialized_.load(std::memory_order_acquire); }

    FirebaseUtil(const FirebaseUtil&) = delete;
    FirebaseUtil& operator=(const FirebaseUtil&) = delete;

    // Forgets the instance (an earlier one stays alive for work still holding it).
    static void ResetForTests();

private:
    FirebaseUtil();
    void SubscribeFirstFrame();
    static Tasks::FireAndForget Check(FirebaseUtil* self);

    Tasks::TaskCompletionSource<Foundation::GameServices::InitResult> FirebaseInitTaskCompletionSource;
    // Completed with true at the engine's first frame.
    Tasks::TaskCompletionSource<bool> EnvironmentTask;
    std::atomic<bool> isInitialized_{false};
    std::uint64_t firstFrameToken_ = 0;
};

}  // namespace Sorvex::Core::Utils
