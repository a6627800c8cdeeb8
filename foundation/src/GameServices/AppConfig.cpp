#include "Foundation/GameServices/AppConfig.h"

#include <vector>

namespace Foundation::GameServices {

AppConfig::AppConfig(std::optional<std::string_view> argsLine) {
    if (!argsLine || argsLine->empty()) return;
    std::vector<std::string_view> words;
    std::string_view rest = *argsLine;
    for (;;) {
        const std::size_t blank = rest.find(' ');
        words.push_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() || words[i].front() != '-') continue;
        std::string key(words[i].substr(1));
        // A key that ends the line has no value word: it is kept with an empty value.
        std::string value = i + 1 < words.size() ? std::string(words[i + 1]) : std::string();
        configData_.insert_or_assign(std::move(key), std::move(value));
        ++i;
    }
}

}  // namespace Foundation::GameServices
