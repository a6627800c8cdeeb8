/*
 * Runs a single engine per process: sets it up, moves it frame by frame and takes it down. The
 * constructor claims a global slot, builds the state and publishes it for the static facades. Step
 * advances the clocks and then runs the frame's phases in a fixed order on the main thread. The
 * destructor stops the objects, drains and closes the main queue and withdraws the state. Load
 * hooks and resets sit in a registry apart from the engine, so they also serve engines made later.
 */
#include "Engine/GameEngine.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Clock.h"
#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"
#include "EngineState.h"
#include "Tasks/SynchronizationContext.h"
#include "Tasks/Unhandled.h"
#include "World.h"
#include "Guarded.h"

namespace Engine {

namespace {

// Claimed before impl_ exists, which is why Get and Exists check impl_ as well.
std::atomic<GameEngine*> g_engine{nullptr};
std::atomic<bool> g_ending{false};

// Runs what the main queue holds, and what that posts in turn, a bounded number of times: the
// cancellations of stopped waits resume their awaiters here, so their frames end instead of leaking.
void DrainForEnd(MainThreadQueue& queue) {
    // Ends at the first DrainNow that returns 0; the bound stops posts that keep posting anew.
    constexpr int kPasses = 16;
    for (int pass = 0; pass < kPasses && queue.DrainNow() != 0; ++pass) {
    }
}
std::mutex g_stateMutex;
std::shared_ptr<detail::EngineState> g_state;
std::atomic<int> g_lastInstanceId{0};

// The number of phases Boot goes through. A phase's value is its index, and at() throws
// std::out_of_range beyond the last.
constexpr std::size_t kPhaseCount = 5;

// Process-wide registries: they outlive every engine, like static methods marked for the engine.
struct Registries {
    std::mutex mutex;
    std::array<std::vector<std::function<void()>>, kPhaseCount> loadHooks;
    std::vector<std::function<void()>> resets;
};

// Built at first use, so hooks can be registered from static initialisers in whatever order those
// run.
Registries& GetRegistries() {
    static Registries registries;
    return registries;
}

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    // Ticks are 100 nanoseconds long, 10,000,000 to a second; anything finer is cut off.
    return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

namespace detail {

// Hands out a shared copy, so a caller's state stays valid if the engine ends a moment later.
std::shared_ptr<EngineState> CurrentState() {
    std::lock_guard lock(g_stateMutex);
    return g_state;
}

std::shared_ptr<EngineState> RequireState() {
    auto state = CurrentState();
    if (!state) throw std::logic_error("No game engine is running.");
    return state;
}

GameEngine& RequireMainThread(std::string_view what) {
    GameEngine& engine = GameEngine::Get();
    if (!engine.IsMainThread()) {
        throw std::logic_error(std::string(what) + " can only be called from the main thread.");
    }
    return engine;
}

// fetch_add returns the old value, so the first id after a reset is 1.
int NextInstanceId() noexcept {
    return g_lastInstanceId.fetch_add(1, std::memory_order_relaxed) + 1;
}
void ResetInstanceIds() noexcept {
    g_lastInstanceId.store(0, std::memory_order_relaxed);
}

}  // namespace detail

GameEngine::Impl::Impl(EngineOptions options)
    : state(std::make_shared<detail::EngineState>()), queue(MainThreadQueue::CreateRetained()) {
    // The path is filled in before the directory, the preferences store and the state make use of
    // it.
    if (options.persistentDataPath.empty()) {
        ownedFolder = std::make_unique<TempFolder>("sorvex-engine");
        options.persistentDataPath = ownedFolder->path();
    }
    std::filesystem::create_directories(options.persistentDataPath);
    // Whichever thread builds the engine becomes its main thread.
    state->mainThread = std::this_thread::get_id();
    state->console = std::make_shared<Engine::Console>(state->mainThread, options.echoConsole);
    state->wallTicks.store(options.startUtcTicks);
    state->reachability.store(options.reachability);
    state->screenWidth.store(options.screenWidth);
    state->screenHeight.store(options.screenHeight);
    state->screenDpi.store(options.screenDpi);
    state->realStart = std::chrono::steady_clock::now();
    prefs = std::make_unique<detail::PlayerPrefsStore>(options.persistentDataPath / PlayerPrefs::FileName);
    // Moved only now, since the lines above still read the parameter, and before World, which is
    // given the filled state.
    state->options = std::move(options);
    world = std::make_unique<detail::World>(*state);
}

// Defined here because destroying the unique_ptr to World needs the complete type, which the
// header only declares.
GameEngine::Impl::~Impl() = default;

GameEngine::GameEngine(EngineOptions options) {
    GameEngine* expected = nullptr;
    // Succeeds only on an empty slot, so of two threads making an engine one throws and leaves the
    // other's untouched.
    if (!g_engine.compare_exchange_strong(expected, this)) {
        throw std::logic_error("A game engine is already running in this process.");
    }
    try {
        detail::ResetInstanceIds();
        impl_ = std::make_unique<Impl>(std::move(options));
    } catch (...) {
        // The destructor does not run after a throwing constructor; without this the slot would
        // stay taken and no further engine could start.
        g_engine.store(nullptr);
        throw;
    }
    {
        std::lock_guard lock(g_stateMutex);
        g_state = impl_->state;
    }
    Tasks::SynchronizationContext::SetCurrent(&impl_->queue);
    Tasks::SetUnhandledSink([](std::exception_ptr error) { Debug::LogException(std::move(error)); });
    // Loaded after the state is published, so that the warning reaches the console and not stderr.
    const std::string damage = impl_->prefs->Load();
    if (!damage.empty()) Debug::LogWarning("PlayerPrefs: " + damage);
}

GameEngine::~GameEngine() {
    Impl& impl = *impl_;
    // Stop every routine (the awaiters of their waits end cancelled), let the main queue run those
    // cancellations and whatever else is queued (a wait started meanwhile ends cancelled at once), then
    // close the queue: what a worker posts from now on is dropped, never run on its thread.
    g_ending.store(true, std::memory_order_release);
    impl.world->DestroyAll();
    DrainForEnd(impl.queue);
    std::vector<std::function<void()>> resets;
    {
        auto& registries = GetRegistries();
        std::lock_guard lock(registries.mutex);
        // Copied so that a reset may register another without locking the mutex again; the new one
        // is not run this time.
        resets = registries.resets;
    }
    // The state and the queue are still in place, so a reset can use the facades and post.
    for (auto& reset : resets) detail::Guarded(reset);
    impl.world->DestroyAll();  // in case a reset made objects
    // Dropped without Complete, so listeners of operations still waiting are not called from here.
    impl.pendingOps.clear();
    DrainForEnd(impl.queue);
    impl.queue.Close();
    impl.webHandler = nullptr;
    // Cleared only if it is still this queue; a context installed since then stays.
    if (Tasks::SynchronizationContext::Current() == &impl.queue)
        Tasks::SynchronizationContext::SetCurrent(nullptr);
    Tasks::SetUnhandledSink(nullptr);
    {
        std::lock_guard lock(g_stateMutex);
        g_state.reset();
    }
    // Taken down before the slot is freed, so a new engine cannot start while the old world still
    // exists.
    impl_.reset();
    g_engine.store(nullptr);
    g_ending.store(false, std::memory_order_release);
}

bool GameEngine::IsEnding() noexcept {
    return g_ending.load(std::memory_order_acquire);
}

GameEngine& GameEngine::Get() {
    GameEngine* engine = g_engine.load();
    if (engine == nullptr || !engine->impl_) throw std::logic_error("No game engine is running.");
    return *engine;
}

bool GameEngine::Exists() noexcept {
    GameEngine* engine = g_engine.load();
    return engine != nullptr && engine->impl_ != nullptr;
}

const EngineOptions& GameEngine::Options() const noexcept {
    return impl_->state->options;
}
MainThreadQueue& GameEngine::Queue() noexcept {
    return impl_->queue;
}
Console& GameEngine::Console() noexcept {
    return *impl_->state->console;
}
bool GameEngine::IsMainThread() const noexcept {
    return impl_->state->IsMainThread();
}

void GameEngine::Step(double dt) {
    if (!IsMainThread()) throw std::logic_error("Step can only be called from the main thread.");
    if (impl_->stepping) throw std::logic_error("Step cannot be called during a frame.");
    if (!std::isfinite(dt) || dt < 0) throw std::invalid_argument("Step needs a finite, non-negative dt.");
    Impl& impl = *impl_;
    detail::EngineState& s = *impl.state;
    impl.stepping = true;
    // Clears the flag on every way out; if a phase threw and it stayed set, each later Step would
    // be refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl.stepping};

    // 1. Clocks.
    const int frame = s.frameCount.load(std::memory_order_relaxed) + 1;
    // With dt 0.02 and timeScale 0.5, time grows by 0.01 and unscaledTime by 0.02.
    const double scaled = dt * s.timeScale.load(std::memory_order_relaxed);
    s.deltaTime.store(scaled, std::memory_order_relaxed);
    s.time.store(s.time.load(std::memory_order_relaxed) + scaled, std::memory_order_relaxed);
    s.unscaledDeltaTime.store(dt, std::memory_order_relaxed);
    s.unscaledTime.store(s.unscaledTime.load(std::memory_order_relaxed) + dt, std::memory_order_relaxed);
    if (s.options.clockMode == ClockMode::Virtual) {
        s.realtime.store(s.realtime.load(std::memory_order_relaxed) + dt, std::memory_order_relaxed);
        s.wallSeconds += dt;
        // Rounded from the running total so that errors do not pile up: 60 steps of 1/60 second
        // give 10,000,000 ticks, while adding 166,667 each time would give 10,000,020.
        s.wallTicks.store(s.options.startUtcTicks + std::llround(s.wallSeconds * 1e7) + s.wallOffsetTicks,
                          std::memory_order_relaxed);
    } else {
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - s.realStart;
        s.realtime.store(real.count(), std::memory_order_relaxed);
    }
    s.frameCount.store(frame, std::memory_order_relaxed);
    // Lines logged in the phases below carry the new frame number.
    s.console->SetFrame(frame);

    // 2. Start.
    impl.world->RunStarts();
    // 3. Posts queued so far.
    impl.queue.DrainNow();
    // 4. Update.
    impl.world->RunUpdates();
    // 5. Operations due now, then routines.
    const std::size_t due = impl.pendingOps.size();
    // The count is fixed beforehand, so an operation queued by a completing one waits for the next
    // Step, while one queued in this frame's Update with one frame to go completes now. Indexes
    // are used because a push may move the vector's storage.
    for (std::size_t i = 0; i < due; ++i) {
        if (--impl.pendingOps[i].framesLeft > 0) continue;
        // Moving it out leaves the null that the sweep below looks for, and keeps the operation
        // alive while its listeners run.
        auto operation = std::move(impl.pendingOps[i].operation);
        if (operation) operation->Complete();
    }
    std::erase_if(impl.pendingOps, [](const detail::PendingOperation& p) { return p.operation == nullptr; });
    // Run after the operations, so routines find those completed in this frame already done.
    impl.world->RunRoutines();
    // 6. End-of-frame destroys.
    impl.world->RunDestroys();
}

// Tests before each step and once after the last: maxFrames 3 allows three steps and four tests,
// and 0 tests once without stepping.
bool GameEngine::StepUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step(dt);
    }
    return pred();
}

void GameEngine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void GameEngine::RunRealtime(double seconds, int fps) {
    using clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
    const auto end =
        clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    auto last = clock::now();
    auto next = last;
    while (clock::now() < end) {
        // Advances from the planned time, not from now, so a late frame is made up by shorter
        // sleeps. Step still gets the time that really passed.
        next += std::chrono::duration_cast<clock::duration>(frameLength);
        std::this_thread::sleep_until(next);
        const auto now = clock::now();
        Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

void GameEngine::RegisterLoadHook(LoadPhase phase, std::function<void()> hook) {
    if (!hook) return;
    auto& registries = GetRegistries();
    std::lock_guard lock(registries.mutex);
    registries.loadHooks.at(static_cast<std::size_t>(phase)).push_back(std::move(hook));
}

void GameEngine::RunLoadPhase(LoadPhase phase) {
    std::vector<std::function<void()>> hooks;
    {
        auto& registries = GetRegistries();
        std::lock_guard lock(registries.mutex);
        // Copied as in the destructor: a hook registered by a running hook waits until its phase
        // is run again.
        hooks = registries.loadHooks.at(static_cast<std::size_t>(phase));
    }
    for (auto& hook : hooks) detail::Guarded(hook);
}

// The constructor does not run load hooks; they wait for this call.
void GameEngine::Boot() {
    for (LoadPhase phase :
         {LoadPhase::SubsystemRegistration, LoadPhase::AfterAssembliesLoaded, LoadPhase::BeforeSplashScreen,
          LoadPhase::BeforeSceneLoad, LoadPhase::AfterSceneLoad}) {
        RunLoadPhase(phase);
    }
}

// Step does not read the flag, so frames go on while paused if the caller keeps stepping.
void GameEngine::SetPaused(bool paused) {
    impl_->paused = paused;
    impl_->world->BroadcastPause(paused);
}

void GameEngine::SetFocus(bool hasFocus) {
    impl_->focus = hasFocus;
    impl_->world->BroadcastFocus(hasFocus);
}

// Sets a flag and tells the objects, but destroys nothing. Saving comes last, so preferences
// written during the broadcast are included.
void GameEngine::Quit() {
    impl_->quit = true;
    impl_->world->BroadcastQuit();
    PlayerPrefs::Save();
}

bool GameEngine::isPaused() const noexcept {
    return impl_->paused;
}
bool GameEngine::hasFocus() const noexcept {
    return impl_->focus;
}
bool GameEngine::hasQuit() const noexcept {
    return impl_->quit;
}

void GameEngine::LoadScene() {
    if (!IsMainThread()) throw std::logic_error("LoadScene can only be called from the main thread.");
    impl_->world->LoadScene();
}

void GameEngine::RegisterProcessReset(std::function<void()> reset) {
    if (!reset) return;
    auto& registries = GetRegistries();
    std::lock_guard lock(registries.mutex);
    registries.resets.push_back(std::move(reset));
}

// Shifts the wall clock without touching game time; 10,000,000 ticks are one second forward,
// negative ones go back. The total is kept because the next Step computes wallTicks anew.
void GameEngine::AdvanceWallClock(std::int64_t ticks) {
    detail::EngineState& s = *impl_->state;
    s.wallOffsetTicks += ticks;
    s.wallOffset.store(s.wallOffsetTicks, std::memory_order_relaxed);
    s.wallTicks.store(s.options.startUtcTicks + std::llround(s.wallSeconds * 1e7) + s.wallOffsetTicks,
                      std::memory_order_relaxed);
}

// ---- Clock ----

std::int64_t Clock::UtcNowTicks() {
    auto state = detail::CurrentState();
    // Falls back to the system clock instead of throwing, so time can be read without an engine.
    if (!state) return SystemUtcTicks();
    if (state->options.clockMode == ClockMode::Real) {
        return SystemUtcTicks() + state->wallOffset.load(std::memory_order_relaxed);
    }
    return state->wallTicks.load(std::memory_order_relaxed);
}

double Clock::UtcNowMilliseconds() {
    const std::int64_t ticks = UtcNowTicks();
    // Split before converting, because a double cannot hold every tick count above 2^53 exactly;
    // this way only the small remainder becomes a fraction.
    const std::int64_t whole = ticks / TicksPerMillisecond;
    const std::int64_t rest = ticks % TicksPerMillisecond;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(TicksPerMillisecond);
}

}  // namespace Engine
