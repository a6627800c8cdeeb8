/*
 * Turns a removal key's text into an int, or reports an error naming the table and returns
 * nothing.
 */
#include "Game/Config/TableKeys.h"

#include <charconv>

#include "Game/GameErrors.h"

namespace Game::detail {

std::optional<int> IntKeyOf(std::string_view text, std::string_view tableName) {
    std::string_view digits = text;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!digits.empty() && space(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && space(digits.back())) digits.remove_suffix(1);
    // from_chars accepts a minus but no plus, so one plus is dropped: "+3" gives 3, while "+-3"
    // keeps its plus and is refused.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing end refuses trailing characters, as in "3x".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        std::string message = "[";
        message.append(tableName)
            .append("] the removal key \"")
            .append(text)
            .append("\" is not a 32-bit integer");
        GameErrors::report(message);
        return std::nullopt;
    }
    return value;
}

}  // namespace Game::detail
