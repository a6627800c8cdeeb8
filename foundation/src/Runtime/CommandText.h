#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Runtime::detail {

// Every run of white space (ASCII and the Unicode separators, in UTF-8) becomes one blank, and the
// ends are trimmed.
std::string NormalizeCommand(std::string_view command);

// Splits a normalised text at its blanks. An empty text gives one empty word, as a plain split does.
std::vector<std::string> SplitWords(const std::string& normalized);

}  // namespace Runtime::detail
