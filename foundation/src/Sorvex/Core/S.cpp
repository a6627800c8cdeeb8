#include "Sorvex/Core/S.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"

namespace Sorvex::Core {

namespace {

struct CoreState {
    std::mutex mutex;
    std::atomic<CoreLogger*> logger{nullptr};
    bool innerDebug = false;
    // Earlier engines' loggers stay alive: another thread may still hold a reference.
    std::vector<std::unique_ptr<CoreLogger>> all;
};

CoreState& State() {
    static CoreState state;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { S::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return state;
}

bool ReadInnerDebug() {
    if (!Engine::GameEngine::Exists()) return false;
    try {
        const std::string id = Engine::Application::identifier();
        return id.ends_with("inner");
    } catch (...) {
        return false;
    }
}

// Both facts are fixed together, on first use.
CoreLogger& Ready() {
    CoreState& state = State();
    if (CoreLogger* logger = state.logger.load(std::memory_order_acquire)) return *logger;
    std::lock_guard lock(state.mutex);
    if (CoreLogger* logger = state.logger.load(std::memory_order_relaxed)) return *logger;
    state.innerDebug = ReadInnerDebug();
    state.all.push_back(std::make_unique<CoreLogger>());
    state.logger.store(state.all.back().get(), std::memory_order_release);
    return *state.all.back();
}

}  // namespace

bool S::IsInnerDebug() {
    Ready();
    CoreState& state = State();
    std::lock_guard lock(state.mutex);
    return state.innerDebug;
}

CoreLogger& S::Logger() {
    return Ready();
}

void S::Log(std::string_view message, Foundation::GameServices::LogLevel level) {
    Ready().Log(message, level);
}

void S::ResetForTests() {
    CoreState& state = State();
    std::lock_guard lock(state.mutex);
    state.logger.store(nullptr, std::memory_order_release);
    state.innerDebug = false;
}

}  // namespace Sorvex::Core
