#pragma once

#include <cstdint>
#include <string_view>

namespace Runtime {

// Where the app runs. The numbers are stored and compared by callers: keep them.
enum class Environment : std::int32_t { Debug = 0, SandBox = 1, Production = 2 };

constexpr std::string_view ToString(Environment environment) noexcept {
    switch (environment) {
        case Environment::Debug:
            return "Debug";
        case Environment::SandBox:
            return "SandBox";
        case Environment::Production:
            return "Production";
    }
    return "Unknown";
}

}  // namespace Runtime
