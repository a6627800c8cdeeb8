#include "Platform/Native/LoggerLibrary.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "Engine/GameEngine.h"
#include "common/Frame.h"

namespace Platform::Native {

namespace {
std::atomic<bool> g_missing{false};
std::atomic<int> g_echo{-1};  // -1: follow the engine's console echo
std::atomic<int> g_resolveCalls{0};
std::once_flag g_resetOnce;

void EnsureReset() {
    detail::RegisterResetOnce(g_resetOnce, [] { LoggerLibrary::Reset(); });
}

// The system log shows on the host's console when asked, or when the engine echoes its own console
// (the demo), as "W/tag: message".
bool Echoes() noexcept {
    const int forced = g_echo.load(std::memory_order_relaxed);
    if (forced >= 0) return forced == 1;
    try {
        return Engine::GameEngine::Exists() && Engine::GameEngine::Get().Options().echoConsole;
    } catch (...) {
        return false;  // the engine ended meanwhile
    }
}

char PriorityLetter(int priority) {
    constexpr const char letters[] = "??VDIWEA";
    return priority >= 2 && priority <= 7 ? letters[priority] : '?';
}
}  // namespace

AndroidPrintln LoggerLibrary::Resolve(std::string_view entry) noexcept {
    try {
        EnsureReset();
    } catch (...) {
        // Only the reset registration can fail; the lookup itself still answers.
    }
    g_resolveCalls.fetch_add(1, std::memory_order_relaxed);
    if (entry != EntryName || g_missing.load(std::memory_order_acquire)) return nullptr;
    return &logger__android_println;
}

int LoggerLibrary::ResolveCalls() noexcept {
    return g_resolveCalls.load(std::memory_order_relaxed);
}

void LoggerLibrary::SetEntryMissing(bool missing) noexcept {
    g_missing.store(missing, std::memory_order_release);
}

void LoggerLibrary::SetEcho(std::optional<bool> echo) noexcept {
    g_echo.store(echo ? (*echo ? 1 : 0) : -1, std::memory_order_relaxed);
}

Platform::Journal& LoggerLibrary::Journal() {
    // Never destroyed: the logger's own thread may still write while the process exits.
    static Platform::Journal& journal = *new Platform::Journal("logger");
    return journal;
}

std::vector<LoggerLine> LoggerLibrary::Lines() {
    std::vector<LoggerLine> lines;
    for (const auto& entry : Journal().Entries(EntryName)) {
        lines.push_back({entry.args.value("priority", 0), entry.args.value("tag", std::string()),
                         entry.args.value("message", std::string())});
    }
    return lines;
}

void LoggerLibrary::Reset() noexcept {
    g_missing.store(false, std::memory_order_release);
    g_echo.store(-1, std::memory_order_relaxed);
    g_resolveCalls.store(0, std::memory_order_relaxed);
    Journal().Clear();
}

}  // namespace Platform::Native

extern "C" void logger__android_println(std::int32_t priority, const char* tag, const char* message) {
    using Platform::Native::LoggerLibrary;
    // Native code: nothing may unwind out of it.
    try {
        Platform::Native::EnsureReset();
        const std::string tagText = tag != nullptr ? tag : "";
        const std::string messageText = message != nullptr ? message : "";
        LoggerLibrary::Journal().Record(
            LoggerLibrary::EntryName, {{"priority", priority}, {"tag", tagText}, {"message", messageText}});
        if (Platform::Native::Echoes()) {
            std::printf("%c/%s: %s\n", Platform::Native::PriorityLetter(priority), tagText.c_str(),
                        messageText.c_str());
        }
    } catch (...) {
        std::fputs("logger: a line was lost\n", stderr);
    }
}
