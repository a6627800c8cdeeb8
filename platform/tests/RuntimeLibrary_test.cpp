/*
 * Checks that RuntimeLibrary passes a command to the registered handler on the thread that calls
 * Deliver, and that the handler and the delivery record are gone once the engine is destroyed. The
 * handler stores its caller's id in an atomic, which the test thread compares after the worker has
 * finished.
 */
#include "Platform/Native/RuntimeLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Engine/GameEngine.h"

using Platform::Native::RuntimeLibrary;

namespace {

std::atomic<int> g_calls{0};
std::atomic<std::thread::id> g_caller;

int CountingHandler(const char* command) {
    g_calls.fetch_add(1);
    g_caller.store(std::this_thread::get_id());
    return std::string(command) == "known" ? 1 : 0;
}

TEST(RuntimeLibrary, DeliversOnTheCallingThreadAndForgetsTheCallbackWithTheEngine) {
    {
        Engine::GameEngine engine;
        EXPECT_EQ(RuntimeLibrary::Deliver("early"), std::nullopt) << "no callback yet";

        runtime_SetHandles(&CountingHandler);
        EXPECT_TRUE(RuntimeLibrary::HasHandler());
        std::optional<int> known, unknown;
        std::thread worker([&] {
            known = RuntimeLibrary::Deliver("known");
            unknown = RuntimeLibrary::Deliver("other");
        });
        // Read before join, because a joined std::thread reports the default id.
        const std::thread::id workerId = worker.get_id();
        worker.join();
        EXPECT_EQ(known, 1);
        EXPECT_EQ(unknown, 0);
        EXPECT_EQ(g_caller.load(), workerId);
        // "early" is recorded too, although no handler was there to answer it.
        EXPECT_EQ(RuntimeLibrary::Delivered(), (std::vector<std::string>{"early", "known", "other"}));
    }
    EXPECT_FALSE(RuntimeLibrary::HasHandler());
    EXPECT_EQ(RuntimeLibrary::SetHandlesCalls(), 0);
    EXPECT_TRUE(RuntimeLibrary::Delivered().empty());
}

}  // namespace
