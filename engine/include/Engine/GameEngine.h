#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/MainThreadQueue.h"

namespace Engine {

// The engine's start-up stages, in the order Boot runs them.
enum class LoadPhase {
    SubsystemRegistration,
    AfterAssembliesLoaded,
    BeforeSplashScreen,
    BeforeSceneLoad,
    AfterSceneLoad
};

// The simulated game engine: deterministic, stepped from outside. One alive per process; the thread
// that makes it is the main thread, whose synchronisation context becomes the engine's queue.
//
// A frame (Step) runs in this order:
//   1. frame count and clocks advance;
//   2. Start of the behaviours added since the last frame, in creation order;
//   3. the posts queued before this phase run (posts made meanwhile run next frame);
//   4. Update of every active, enabled, started behaviour in creation order;
//   5. asynchronous operations due this frame complete, then routines whose wait is over resume;
//   6. the objects Destroy()ed during the frame go.
class GameEngine {
public:
    explicit GameEngine(EngineOptions options = {});
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The live engine; std::logic_error when there is none.
    static GameEngine& Get();
    static bool Exists() noexcept;
    // The live engine is ending: its routines are stopped and no new one starts.
    static bool IsEnding() noexcept;

    const EngineOptions& Options() const noexcept;
    Engine::MainThreadQueue& Queue() noexcept;
    Engine::Console& Console() noexcept;
    bool IsMainThread() const noexcept;

    void Step(double dt = 1.0 / 60);
    // Checks pred before each frame; true as soon as it holds, false once maxFrames frames passed.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames, double dt = 1.0 / 60);
    void RunFrames(int frames, double dt = 1.0 / 60);
    // Real clock mode (the demo): steps with the real time between frames, sleeping to keep fps.
    void RunRealtime(double seconds, int fps = 60);

    // Process-wide, kept across engines (like attributes on static methods); run in registration order.
    static void RegisterLoadHook(LoadPhase phase, std::function<void()> hook);
    void RunLoadPhase(LoadPhase phase);
    // Every load phase, in order.
    void Boot();

    // Delivered by the host; relayed to every live behaviour on an active object, in creation order.
    void SetPaused(bool paused);
    void SetFocus(bool hasFocus);
    // OnApplicationQuit, then the player preferences are saved.
    void Quit();
    bool isPaused() const noexcept;
    bool hasFocus() const noexcept;
    bool hasQuit() const noexcept;

    // Destroys every root object not kept by DontDestroyOnLoad (a new scene).
    void LoadScene();

    // Process-wide: upper layers register the reset of their static state once; every engine runs
    // all of them, in registration order, when it ends.
    static void RegisterProcessReset(std::function<void()> reset);

    // Moves the virtual wall clock (Clock::UtcNowTicks) forward (or back) by 100-ns ticks.
    void AdvanceWallClock(std::int64_t ticks);

    // The engine's own parts, for the engine's sources.
    struct Impl;
    Impl& Internals() noexcept { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
