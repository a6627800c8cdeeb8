/*
 * Drives one coroutine to its end from ordinary blocking code. Session suspends at its awaits, and
 * RunAsyncChapter keeps stepping engine frames meanwhile, so that what the coroutine waits for can
 * arrive. The log lines carry frame and thread numbers that show where the parts ran.
 */
#include "async_chapter.h"

#include "demo_frames.h"

#include <string>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/Time.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/Initializer/InitializerUtils.h"
#include "Tasks/Executor.h"
#include "Tasks/Task.h"
#include "Tasks/ThreadId.h"

using Foundation::GameServices::MainThreadSyncContext;

namespace {

std::string Where() {
    return "frame " + std::to_string(Engine::Time::frameCount()) + ", thread " +
           std::to_string(Tasks::ManagedThreadId());
}

Tasks::Task<> Session() {
    co_await Foundation::Initializer::InitializerUtils::WaitForMonoFirstStarted();
    Engine::Debug::Log("[demo] first frame has begun (" + Where() + ")");

    auto work = Tasks::Run([] {
        int total = 0;
        // Adds 1 through 1000, so the total is 500500.
        for (int i = 1; i <= 1000; ++i) total += i;
        Engine::Debug::Log("[demo] a worker computed " + std::to_string(total) + " (thread " +
                           std::to_string(Tasks::ManagedThreadId()) + ")");
        return total;
    });
    const int sum = co_await work;
    // The hop is explicit, so the code below does not depend on which thread the await above
    // resumed on.
    co_await MainThreadSyncContext::WaitForMainThread();
    Engine::Debug::Log("[demo] back on the main thread with " + std::to_string(sum) + " (" + Where() + ")");

    auto halfSecond = Async::Dispatcher::CoroutineExtensions::GetAwaiter(0.5);
    co_await halfSecond;
    Engine::Debug::Log("[demo] half a second of game time later (" + Where() + ")");
}

}  // namespace

void RunAsyncChapter() {
    auto session = Session();
    if (!StepFramesUntil([&] { return session.IsCompleted(); })) {
        Engine::Debug::LogError("[demo] the async session did not finish");
        return;
    }
    // Reached only when the session has completed, so there is nothing left to wait for.
    session.Result();
}
