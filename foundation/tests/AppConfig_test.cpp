#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "Foundation/GameServices/AppConfig.h"

namespace {

using Foundation::GameServices::AppConfig;
using Pairs = std::map<std::string, std::string>;

struct ArgsCase {
    std::optional<std::string> line;
    Pairs expected;
};

TEST(AppConfigTest, ParsesKeysAndTheirValueWords) {
    const ArgsCase cases[] = {
        {"-env test -debug 1", {{"env", "test"}, {"debug", "1"}}},
        {"launch -env test", {{"env", "test"}}},         // a word before the first key is ignored
        {"-a  b", {{"a", ""}}},                          // adjacent blanks: the value is the empty word
        {" -a b", {{"a", "b"}}},                         // a leading blank gives an empty first word
        {"-k one -k two", {{"k", "two"}}},               // a later equal key wins
        {"-x -y z", {{"x", "-y"}}},                      // the value is consumed even with a minus sign
        {"-env test -k", {{"env", "test"}, {"k", ""}}},  // a key that ends the line keeps an empty value
        {"- value", {{"", "value"}}},
        {"", {}},
        {std::nullopt, {}},
    };
    for (const ArgsCase& c : cases) {
        const AppConfig config(c.line ? std::optional<std::string_view>(*c.line) : std::nullopt);
        EXPECT_EQ(config.ConfigData(), c.expected) << (c.line ? "\"" + *c.line + "\"" : "none");
    }
}

}  // namespace
