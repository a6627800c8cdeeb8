#include "MorrowMediation/Core/MediationLog.h"

#include <atomic>
#include <mutex>
#include <string>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/MediationController.h"

namespace MorrowMediation::Core {

namespace {
std::atomic<bool> g_forcedOn{false};
std::mutex g_loggerMutex;
std::shared_ptr<Foundation::IO::LogBuilder> g_logger;

constexpr int DebugPriority = 3;
constexpr int InfoPriority = 4;
constexpr int WarnPriority = 5;
constexpr int ErrorPriority = 6;

void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&MediationLog::ResetForTests);
        return true;
    }();
    (void)registered;
}
}  // namespace

bool MediationLog::ForcedOn() noexcept {
    return g_forcedOn.load(std::memory_order_acquire);
}

void MediationLog::ForceOn() noexcept {
    RegisterReset();
    g_forcedOn.store(true, std::memory_order_release);
}

bool MediationLog::IsEnabled() {
    if (ForcedOn()) return true;
    if (const MediationController* controller = MediationController::Existing()) return controller->DebugBuild();
    // The controller is made on the main thread only; a worker line before it exists stays unwritten.
    return Foundation::GameServices::MainThreadSyncContext::IsMainThread() && MediationController::Instance().DebugBuild();
}

std::shared_ptr<Foundation::IO::LogBuilder> MediationLog::Logger() {
    RegisterReset();
    std::lock_guard lock(g_loggerMutex);
    if (!g_logger) {
        g_logger = std::make_shared<Foundation::IO::LogBuilder>(
            [] { return MediationController::Factory().CreateLogAdapters(Tag, Separator); });
    }
    return g_logger;
}

void MediationLog::Write(int priority, std::string_view tag, std::string_view text) {
    if (!IsEnabled()) return;
    std::shared_ptr<Foundation::IO::LogBuilder> logger;
    try {
        logger = Logger();
    } catch (...) {
        return;  // no native factory on this platform: the controller's first use reports why
    }
    if (priority < logger->Priority()) return;
    // Until the developer logger's printers write the system log, each adapter's line goes to the
    // engine's console under the tag the adapter composes.
    for (const auto& adapter : logger->Adapters()) {
        if (!adapter || !adapter->IsLoggable(priority, tag)) continue;
        std::string line = adapter->FormatTag(tag);
        line.append(": ").append(text);
        if (priority >= ErrorPriority) {
            Engine::Debug::LogError(line);
        } else if (priority == WarnPriority) {
            Engine::Debug::LogWarning(line);
        } else {
            Engine::Debug::Log(line);
        }
    }
}

void MediationLog::Info(std::string_view text) {
    Write(InfoPriority, DebugTag, text);
}
void MediationLog::Debug(std::string_view text) {
    Write(DebugPriority, DebugTag, text);
}
void MediationLog::Warn(std::string_view text) {
    Write(WarnPriority, DebugTag, text);
}
void MediationLog::Error(std::string_view text) {
    Write(ErrorPriority, ErrorTag, text);
}
void MediationLog::Request(std::string_view text) {
    Write(InfoPriority, RequestTag, text);
}

void MediationLog::ResetForTests() {
    g_forcedOn.store(false, std::memory_order_release);
    std::lock_guard lock(g_loggerMutex);
    g_logger.reset();
}

}  // namespace MorrowMediation::Core
