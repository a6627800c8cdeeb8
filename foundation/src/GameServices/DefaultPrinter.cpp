#include "Foundation/GameServices/DefaultPrinter.h"

#include <string>

#include "Engine/Debug.h"

namespace Foundation::GameServices {

void DefaultPrinter::Println(std::string_view tag, std::string_view message, LogLevel level) {
    if (tag.empty() || message.empty()) return;
    std::string line;
    line.reserve(tag.size() + 1 + message.size());
    line.append(tag).append(1, ' ').append(message);
    if (HasAnyLevel(level, LogLevel::Error | LogLevel::Fatal)) {
        Engine::Debug::LogError(line);
    } else if (HasAnyLevel(level, LogLevel::Warn)) {
        Engine::Debug::LogWarning(line);
    } else {
        Engine::Debug::Log(line);
    }
}

}  // namespace Foundation::GameServices
