#include "Foundation/GameServices/GameServiceLogger.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/DefaultPrinter.h"
#include "Foundation/GameServices/GameServiceSettings.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/GameServiceSettingsProvider.h"

namespace Foundation::GameServices {

namespace {

struct DefaultState {
    std::mutex mutex;
    std::atomic<GameServiceLogger*> current{nullptr};
    // Earlier engines' loggers stay alive: another thread may still hold a reference.
    std::vector<std::shared_ptr<GameServiceLogger>> all;
};

DefaultState& State() {
    static DefaultState state;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { GameServiceLogger::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return state;
}

// Reads the mask without touching the store's contents: registering settings logs through this logger,
// so making it must not register (or create) settings itself. Before the generated settings are
// injected the defaults apply; both they (-2) and the generated value (30) keep Debug out and let the
// other levels through.
LogLevel ReadMask(bool editor) {
    if (editor) return Settings::GameServiceSettingsProvider::Provide()->LogLevel;
    if (auto settings = SettingStore::TryGetSettings<GameServiceSettings>()) return settings->LogLevel;
    return GameServiceSettings{}.LogLevel;
}

std::shared_ptr<GameServiceLogger> Current() {
    DefaultState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.current.load(std::memory_order_relaxed) == nullptr) {
        const bool editor = LogUtils::InEditor();
        auto logger = std::make_shared<GameServiceLogger>(
            editor ? "<color=#FF7F00>[Game-Services]</color>" : "[Game-Services]", ReadMask(editor));
        state.all.push_back(logger);
        state.current.store(logger.get(), std::memory_order_release);
    }
    return state.all.back();
}

}  // namespace

ILogger& GameServiceLogger::Default() {
    if (GameServiceLogger* logger = State().current.load(std::memory_order_acquire)) return *logger;
    return *Current();
}

std::shared_ptr<ILogger> GameServiceLogger::DefaultShared() {
    return Current();
}

void GameServiceLogger::Log(std::string_view message, GameServices::LogLevel level) {
    if (!HasAnyLevel(mask_, level)) return;
    DefaultPrinter::Println(tag_, message, level);
}

void GameServiceLogger::ResetForTests() {
    DefaultState& state = State();
    std::lock_guard lock(state.mutex);
    state.current.store(nullptr, std::memory_order_release);
}

}  // namespace Foundation::GameServices
