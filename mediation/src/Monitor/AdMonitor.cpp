/*
 * Holds two process-wide pieces of debug state: the monitor mode and a per-placement table that
 * says whether requests may go out. Mode readers pass through LoadedMode, which reads the key
 * store on first use and then serves the value from an atomic; the on and template checks add a
 * test of the package. The gate's methods share one map under one mutex. Reset hooks for both
 * parts are registered on the first mode load or the first gate write.
 */
#include "MorrowMediation/Monitor/AdMonitor.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Monitor/PlacementRequestGate.h"

namespace MorrowMediation::Monitor {

namespace {

// Marks the mode as unread. A stored mode equal to -1 would therefore be fetched from the key
// store again on every call.
constexpr std::int32_t NotRead = -1;
std::atomic<std::int32_t> g_mode{NotRead};
std::mutex g_modeMutex;

// The static's initializer runs once even when threads race here, so repeated calls register each
// hook a single time.
void RegisterResets() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&AdMonitor::ResetForTests);
        Engine::GameEngine::RegisterProcessReset(&PlacementRequestGate::ResetForTests);
        return true;
    }();
    (void)registered;
}

std::int32_t LoadedMode() {
    std::int32_t mode = g_mode.load(std::memory_order_acquire);
    if (mode != NotRead) return mode;
    RegisterResets();
    std::lock_guard lock(g_modeMutex);
    // Another thread may have loaded the mode while this one waited for the lock; the second look
    // avoids reading the key store again.
    mode = g_mode.load(std::memory_order_acquire);
    if (mode == NotRead) {
        mode = Config::MediationKeyStore::LoadMonitorMode();
        g_mode.store(mode, std::memory_order_release);
    }
    return mode;
}

// The monitor's own switches hold only in a debug package on Android (and never without an engine).
bool MonitoredPackage() {
    return Engine::GameEngine::Exists() && Core::MediationController::Instance().DebugPackage() &&
           Engine::Application::platform() == Engine::RuntimePlatform::Android;
}

}  // namespace

AdMonitorMode AdMonitor::Mode() {
    return static_cast<AdMonitorMode>(LoadedMode());
}

void AdMonitor::SetMode(AdMonitorMode mode) {
    // Loading first gives the comparison below the saved value, so setting an unchanged mode
    // writes nothing. It has to precede the lock, because LoadedMode takes the same non-recursive
    // mutex.
    LoadedMode();
    std::lock_guard lock(g_modeMutex);
    const auto value = static_cast<std::int32_t>(mode);
    if (g_mode.load(std::memory_order_acquire) == value) return;
    g_mode.store(value, std::memory_order_release);
    Config::MediationKeyStore::SaveMonitorMode(value);
}

bool AdMonitor::IsOn() {
    if (!MonitoredPackage()) return false;
    const AdMonitorMode mode = Mode();
    return mode == AdMonitorMode::TemplateAd || mode == AdMonitorMode::NormalAd;
}

bool AdMonitor::IsTemplateMode() {
    // The stored mode counts only in a monitored package. Elsewhere it is ignored, and the editor
    // alone answers true.
    if (MonitoredPackage()) return Mode() == AdMonitorMode::TemplateAd;
    return Engine::GameEngine::Exists() && Engine::Application::isEditor();
}

void AdMonitor::ResetForTests() noexcept {
    g_mode.store(NotRead, std::memory_order_release);
}

// ---- PlacementRequestGate ----

namespace {

std::mutex g_gateMutex;
std::map<std::string, PlacementRequestState, std::less<>> g_states;

std::optional<PlacementRequestState> StateOf(std::string_view placement) {
    std::lock_guard lock(g_gateMutex);
    const auto it = g_states.find(placement);
    if (it == g_states.end()) return std::nullopt;
    return it->second;
}

void Set(std::string_view placement, PlacementRequestState state) {
    RegisterResets();
    std::lock_guard lock(g_gateMutex);
    g_states.insert_or_assign(std::string(placement), state);
}

}  // namespace

void PlacementRequestGate::Pause(std::string_view placement) {
    Set(placement, PlacementRequestState::Pause);
}

void PlacementRequestGate::Resume(std::string_view placement, bool forever) {
    Set(placement, forever ? PlacementRequestState::ResumeForever : PlacementRequestState::ResumeOnce);
}

bool PlacementRequestGate::IsPaused(std::string_view placement) {
    // A placement that was never set yields nullopt, which equals no state, so it is neither
    // paused nor resumed once.
    return StateOf(placement) == PlacementRequestState::Pause;
}

bool PlacementRequestGate::IsResumedOnce(std::string_view placement) {
    return StateOf(placement) == PlacementRequestState::ResumeOnce;
}

// Checks and spends the pass under one lock, so two callers cannot both use a ResumeOnce. After
// Resume(p, false) the first call returns true and leaves Pause behind, and the second returns
// false. Unknown placements pass.
bool PlacementRequestGate::TakePass(std::string_view placement) {
    std::lock_guard lock(g_gateMutex);
    const auto it = g_states.find(placement);
    if (it == g_states.end()) return true;
    switch (it->second) {
        case PlacementRequestState::Pause:
            return false;
        case PlacementRequestState::ResumeOnce:
            it->second = PlacementRequestState::Pause;
            return true;
        case PlacementRequestState::ResumeForever:
            return true;
    }
    return true;
}

void PlacementRequestGate::ResetForTests() {
    std::lock_guard lock(g_gateMutex);
    g_states.clear();
}

}  // namespace MorrowMediation::Monitor
