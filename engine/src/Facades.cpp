/*
 * Static accessors through which game code reaches the running engine's clocks, options, screen
 * and device data. The log events and Quit go through the engine object; the rest fetch the shared
 * state anew on each call. Either way std::logic_error is thrown when no engine runs. Values that
 * change are relaxed atomics, so a single read is whole, but two reads may fall on either side of
 * a frame change.
 */
#include <algorithm>
#include <mutex>
#include <utility>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/Time.h"
#include "EngineState.h"

namespace Engine {

using detail::RequireState;

// ---- Time ----

int Time::frameCount() {
    // The temporary pointer lives until the end of the statement and keeps the state valid during
    // the load.
    return RequireState()->frameCount.load(std::memory_order_relaxed);
}
double Time::time() {
    return RequireState()->time.load(std::memory_order_relaxed);
}
// Uses the timeScale that held when the frame began; a change made now shows from the next Step.
double Time::deltaTime() {
    return RequireState()->deltaTime.load(std::memory_order_relaxed);
}
double Time::unscaledTime() {
    return RequireState()->unscaledTime.load(std::memory_order_relaxed);
}
double Time::unscaledDeltaTime() {
    return RequireState()->unscaledDeltaTime.load(std::memory_order_relaxed);
}
double Time::realtimeSinceStartup() {
    auto state = RequireState();
    // In real mode the clock is read afresh and moves within a frame; in virtual mode the value
    // stands still until the next Step.
    if (state->options.clockMode == ClockMode::Real) {
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - state->realStart;
        return real.count();
    }
    return state->realtime.load(std::memory_order_relaxed);
}
double Time::timeScale() {
    return RequireState()->timeScale.load(std::memory_order_relaxed);
}
void Time::SetTimeScale(double scale) {
    // Negative values and NaN fail the comparison and become 0, which halts game time while
    // unscaled time goes on.
    RequireState()->timeScale.store(scale > 0 ? scale : 0.0, std::memory_order_relaxed);
}

// ---- Application ----

RuntimePlatform Application::platform() {
    return RequireState()->options.platform;
}
bool Application::isEditor() {
    return RequireState()->options.isEditor;
}
bool Application::isPlaying() {
    return RequireState()->options.isPlaying;
}
bool Application::isDebugBuild() {
    return RequireState()->options.isDebugBuild;
}
bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
// Returned by value, as the state may be gone once the temporary pointer is released.
std::string Application::identifier() {
    return RequireState()->options.identifier;
}
std::string Application::version() {
    return RequireState()->options.version;
}
// If the option was left empty, this is the temporary folder the engine made for itself at start.
std::filesystem::path Application::persistentDataPath() {
    return RequireState()->options.persistentDataPath;
}
std::filesystem::path Application::streamingAssetsPath() {
    return RequireState()->options.streamingAssetsPath;
}
std::filesystem::path Application::temporaryCachePath() {
    return RequireState()->options.temporaryCachePath;
}
std::string Application::systemLanguage() {
    return RequireState()->options.systemLanguage;
}

std::string Application::systemRegion() {
    return RequireState()->options.systemRegion;
}

// Read from the atomic, because the option gives just the starting value and
// SetInternetReachability may have replaced it.
NetworkReachability Application::internetReachability() {
    return RequireState()->reachability.load(std::memory_order_relaxed);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    RequireState()->reachability.store(reachability, std::memory_order_relaxed);
}

// Starts at -1. RunRealtime is paced by its own fps argument, not by this number.
int Application::targetFrameRate() {
    return RequireState()->targetFrameRate.load(std::memory_order_relaxed);
}
void Application::SetTargetFrameRate(int fps) {
    RequireState()->targetFrameRate.store(fps, std::memory_order_relaxed);
}

// Records the address instead of opening it; the list keeps call order and duplicates.
void Application::OpenURL(std::string url) {
    auto state = RequireState();
    // Declared after state, so the mutex is unlocked before the pointer that keeps it alive is
    // released.
    std::lock_guard lock(state->urlMutex);
    state->openedUrls.push_back(std::move(url));
}

std::vector<std::string> Application::OpenedURLs() {
    auto state = RequireState();
    std::lock_guard lock(state->urlMutex);
    return state->openedUrls;
}

// The reference leads into this engine's console. The next engine makes a new console, so
// listeners have to be added again.
LogMessageEvent& Application::logMessageReceived() {
    return GameEngine::Get().Console().LogMessageReceived();
}
LogMessageEvent& Application::logMessageReceivedThreaded() {
    return GameEngine::Get().Console().LogMessageReceivedThreaded();
}

// Bound to the main thread, unlike the readers above, because it broadcasts to the world's objects
// and saves the preferences.
void Application::Quit() {
    detail::RequireMainThread("Application::Quit").Quit();
}

// ---- Screen ----

int Screen::width() {
    return RequireState()->screenWidth.load(std::memory_order_relaxed);
}
int Screen::height() {
    return RequireState()->screenHeight.load(std::memory_order_relaxed);
}
float Screen::dpi() {
    return RequireState()->screenDpi.load(std::memory_order_relaxed);
}
// Negative sizes become 0. Width and height are stored one after the other, so another thread may
// briefly see the new width with the old height.
void Screen::SetResolution(int width, int height) {
    auto state = RequireState();
    state->screenWidth.store(std::max(width, 0), std::memory_order_relaxed);
    state->screenHeight.store(std::max(height, 0), std::memory_order_relaxed);
}
void Screen::SetDpi(float dpi) {
    RequireState()->screenDpi.store(dpi, std::memory_order_relaxed);
}
ScreenOrientation Screen::orientation() {
    auto state = RequireState();
    const int set = state->screenOrientation.load(std::memory_order_relaxed);
    // A set orientation wins. Otherwise the resolution decides: 1920 by 1080 gives LandscapeLeft,
    // 1080 by 1920 gives Portrait, and a square screen is Portrait too.
    if (set >= 0) return static_cast<ScreenOrientation>(set);
    return width() > height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    RequireState()->screenOrientation.store(static_cast<int>(orientation), std::memory_order_relaxed);
}
// Goes back to following the resolution, the state at start.
void Screen::ClearOrientation() {
    RequireState()->screenOrientation.store(-1, std::memory_order_relaxed);
}

// ---- SystemInfo ----

std::string SystemInfo::deviceModel() {
    // Device data come from the options given at start, with no query to the system here, so they
    // stay the same for the engine's life.
    return RequireState()->options.deviceModel;
}
std::string SystemInfo::deviceName() {
    return RequireState()->options.deviceName;
}
std::string SystemInfo::deviceUniqueIdentifier() {
    return RequireState()->options.deviceUniqueIdentifier;
}
DeviceType SystemInfo::deviceType() {
    return RequireState()->options.deviceType;
}
std::string SystemInfo::operatingSystem() {
    return RequireState()->options.operatingSystem;
}
int SystemInfo::systemMemorySize() {
    return RequireState()->options.systemMemorySize;
}
std::string SystemInfo::processorType() {
    return RequireState()->options.processorType;
}
int SystemInfo::processorCount() {
    return RequireState()->options.processorCount;
}
std::string SystemInfo::graphicsDeviceName() {
    return RequireState()->options.graphicsDeviceName;
}
std::string SystemInfo::graphicsDeviceVendor() {
    return RequireState()->options.graphicsDeviceVendor;
}
int SystemInfo::graphicsDeviceID() {
    return RequireState()->options.graphicsDeviceID;
}
int SystemInfo::graphicsDeviceVendorID() {
    return RequireState()->options.graphicsDeviceVendorID;
}
std::string SystemInfo::graphicsDeviceType() {
    return RequireState()->options.graphicsDeviceType;
}
int SystemInfo::graphicsMemorySize() {
    return RequireState()->options.graphicsMemorySize;
}

}  // namespace Engine
