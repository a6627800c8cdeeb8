#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Game::detail {

// A removal key of an integer-keyed table: the text as a 32-bit integer (white space and a sign
// allowed). Anything else is reported as the game's error and gives nothing.
std::optional<int> IntKeyOf(std::string_view text, std::string_view tableName);

template <class Key>
std::optional<Key> KeyOf(const std::string& text, std::string_view tableName) {
    if constexpr (std::is_same_v<Key, std::string>) {
        (void)tableName;
        return text;
    } else {
        return IntKeyOf(text, tableName);
    }
}

}  // namespace Game::detail
