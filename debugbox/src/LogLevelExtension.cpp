/*
 * Gives a log level its bracketed mark and its RGBA colour through two parallel switches, and
 * throws out_of_range for a value that neither switch lists.
 */
#include "Vantor/Box/LogLevelExtension.h"

#include <stdexcept>

namespace Vantor::Box {

namespace {
[[noreturn]] void NotOneLevel() {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'level')");
}
}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view LogLevelExtension::Mark(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "【叮嘱】";
        case LogLevel::Debug: return "【调试】";
        case LogLevel::Info: return "【信息】";
        case LogLevel::Warning: return "【警告】";
        case LogLevel::Error: return "【错误】";
        case LogLevel::Assert: return "【断言】";
    }
    // Each case returns, so control gets here only for a value without a case, such as an integer
    // cast to LogLevel.
    NotOneLevel();
}

Engine::Color LogLevelExtension::Color(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return {0.5f, 0.5f, 0.5f, 1.0f};
        case LogLevel::Debug: return {1.0f, 1.0f, 1.0f, 1.0f};
        case LogLevel::Info: return {0.0f, 1.0f, 0.0f, 1.0f};
        case LogLevel::Warning: return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        case LogLevel::Error: return {1.0f, 0.0f, 0.0f, 1.0f};
        case LogLevel::Assert: return {1.0f, 0.0f, 1.0f, 1.0f};
    }
    NotOneLevel();
}

}  // namespace Vantor::Box
