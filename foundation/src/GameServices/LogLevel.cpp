#include "Foundation/GameServices/LogLevel.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Foundation::GameServices {

std::string ToString(LogLevel level) {
    const auto value = static_cast<std::int32_t>(level);
    if (value == 0) return "None";
    if (value == -1) return "All";
    static constexpr std::array<std::pair<std::int32_t, const char*>, 5> kFlags{
        {{1, "Debug"}, {2, "Info"}, {4, "Warn"}, {8, "Error"}, {16, "Fatal"}}};
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    for (const auto& [bit, name] : kFlags) rest &= ~static_cast<std::uint32_t>(bit);
    if (rest != 0) return std::to_string(value);  // bits without a name: .NET falls back to the number
    std::string text;
    for (const auto& [bit, name] : kFlags) {
        if ((value & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace Foundation::GameServices
