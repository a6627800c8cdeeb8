#include "Foundation/GameServices/DefaultPrinter.h"

#include <string>
#include <utility>

#include "Engine/Debug.h"

namespace Foundation::GameServices {

namespace {

Engine::LogType KindOf(LogLevel level) {
    if (HasAnyLevel(level, LogLevel::Error | LogLevel::Fatal)) return Engine::LogType::Error;
    if (HasAnyLevel(level, LogLevel::Warn)) return Engine::LogType::Warning;
    return Engine::LogType::Log;
}

}  // namespace

void DefaultPrinter::Println(std::string_view tag, std::string_view message, LogLevel level) {
    if (tag.empty() || message.empty()) return;
    std::string line;
    line.reserve(tag.size() + 1 + message.size());
    line.append(tag).append(1, ' ').append(message);
    // The one allocation of a printed line: the console keeps this string itself.
    Engine::Debug::Write(KindOf(level), std::move(line));
}

}  // namespace Foundation::GameServices
