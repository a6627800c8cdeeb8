#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/LogLevel.h"
#include "Sorvex/Extension/Tag/TagEventExtension.h"

namespace Sorvex::Extension::Tag::detail {

// One handler's process-wide state, made at first use and dropped when an engine ends.
template <class State>
State& ProcessState() {
    static std::unique_ptr<State> state;
    static std::once_flag once;
    std::call_once(once, [] { Engine::GameEngine::RegisterProcessReset([] { state.reset(); }); });
    if (!state) state = std::make_unique<State>();
    return *state;
}

using Foundation::GameServices::LogLevel;

inline Foundation::GameServices::ILogger& Log() {
    return TagEventExtension::SharedLogger();
}
inline bool DebugOn() {
    return Log().IsLoggable(LogLevel::Debug);
}
inline void Debug(std::string_view message) {
    Log().Log(message, LogLevel::Debug);
}
inline void Info(std::string_view message) {
    Log().Log(message, LogLevel::Info);
}
inline void Error(std::string_view message) {
    Log().Log(message, LogLevel::Error);
}

// The remote text wrapped so the engine's serialiser reads the rule array as the member "array".
inline std::string WrapArray(const std::string& text) {
    return "{\n  \"array\": " + text + "}\n";
}

}  // namespace Sorvex::Extension::Tag::detail
