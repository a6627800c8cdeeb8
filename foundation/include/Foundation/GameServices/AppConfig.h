#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation::GameServices {

// Startup arguments: blank-separated words where "-key" names a key and the next word is its value.
class AppConfig {
public:
    AppConfig() = default;
    // Split at every single blank (adjacent blanks give empty words). A "-" word is a key; the word after
    // it is its value even if it starts with "-"; a later equal key wins; other words are ignored. A key
    // that ends the line gets an empty value.
    explicit AppConfig(std::optional<std::string_view> argsLine);

    const std::map<std::string, std::string>& ConfigData() const noexcept { return configData_; }

private:
    std::map<std::string, std::string> configData_;
};

}  // namespace Foundation::GameServices
