/*
 * Sends log calls to the running engine's console, or to stderr when there is none, so logging
 * also works before an engine starts and after it ends.
 */
#include "Engine/Debug.h"

#include <cstdio>
#include <string>

#include "EngineState.h"

#include "Tasks/Unhandled.h"

namespace Engine {

void Debug::Write(LogType kind, std::string text) {
    // The local pointer keeps the console alive for this call even if the engine ends on another
    // thread meanwhile.
    if (auto state = detail::CurrentState()) {
        state->console->Write(kind, std::move(text));
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", ToString(kind), text.c_str());
}

void Debug::Log(std::string_view text) {
    Write(LogType::Log, std::string(text));
}
void Debug::LogWarning(std::string_view text) {
    Write(LogType::Warning, std::string(text));
}
void Debug::LogError(std::string_view text) {
    Write(LogType::Error, std::string(text));
}

void Debug::LogException(std::exception_ptr error) {
    if (!error) return;
    Write(LogType::Exception, Tasks::DescribeException(error));
}

void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

void Debug::LogException(std::string_view text) {
    Write(LogType::Exception, std::string(text));
}

}  // namespace Engine
