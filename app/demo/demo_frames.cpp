/*
 * Steps frames from a blocking call, testing the condition before the first step, so one that
 * already holds costs no frame, and the deadline only between frames.
 */
#include "demo_frames.h"

#include <thread>

#include "Engine/GameEngine.h"

bool StepFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto& engine = Engine::GameEngine::Get();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
