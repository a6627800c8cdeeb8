#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/AsyncOperation.h"
#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/MainThreadQueue.h"
#include "Engine/TempFolder.h"
#include "Engine/WebRequest.h"
#include "PlayerPrefsStore.h"

namespace Engine::detail {

class World;

// What the static facades may read from any thread. Shared with the engine, so a worker that reads a
// clock while the engine ends still reads valid memory.
struct EngineState {
    EngineOptions options;  // fixed once the engine is made
    std::shared_ptr<Engine::Console> console;
    std::thread::id mainThread;

    std::atomic<int> frameCount{0};
    std::atomic<double> time{0.0};
    std::atomic<double> deltaTime{0.0};
    std::atomic<double> unscaledTime{0.0};
    std::atomic<double> unscaledDeltaTime{0.0};
    std::atomic<double> realtime{0.0};
    std::atomic<double> timeScale{1.0};
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();

    // Virtual wall clock: start + round(stepped seconds) + manual ticks, kept as one value for readers.
    std::atomic<std::int64_t> wallTicks{0};
    double wallSeconds = 0.0;          // main thread
    std::int64_t wallOffsetTicks = 0;  // main thread (real mode reads it through wallOffset)
    std::atomic<std::int64_t> wallOffset{0};

    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<int> screenWidth{0};
    std::atomic<int> screenHeight{0};
    std::atomic<float> screenDpi{0.0f};
    std::atomic<int> screenOrientation{-1};  // -1: follows the resolution
    std::atomic<int> targetFrameRate{-1};

    std::mutex urlMutex;
    std::vector<std::string> openedUrls;

    bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread; }
};

// The current engine's shared state; null when none.
std::shared_ptr<EngineState> CurrentState();
// The same, or std::logic_error when no engine runs.
std::shared_ptr<EngineState> RequireState();
// std::logic_error unless called on the main thread of the live engine.
GameEngine& RequireMainThread(std::string_view what);

int NextInstanceId() noexcept;
void ResetInstanceIds() noexcept;

struct PendingOperation {
    std::shared_ptr<AsyncOperation> operation;
    int framesLeft = 0;
};

}  // namespace Engine::detail

namespace Engine {

struct GameEngine::Impl {
    explicit Impl(EngineOptions options);
    ~Impl();

    std::shared_ptr<detail::EngineState> state;
    std::unique_ptr<TempFolder> ownedFolder;
    MainThreadQueue& queue;  // retained: contexts captured from it stay valid after the engine
    std::unique_ptr<detail::World> world;
    std::unique_ptr<detail::PlayerPrefsStore> prefs;

    std::vector<detail::PendingOperation> pendingOps;
    int resourceLoadFrames = 1;
    int fileDelayFrames = 1;
    WebRequestHandler webHandler;
    std::vector<WebRequestInfo> sentRequests;

    bool paused = false;
    bool focus = true;
    bool quit = false;
    bool stepping = false;
};

}  // namespace Engine
