#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Foundation::Archive::Utf8 {

// Texts cross the file boundary as well-formed UTF-8: each maximal ill-formed subpart becomes one
// U+FFFD, the way the original runtime's UTF-8 codec decodes and encodes. Well-formed input is
// left untouched.

std::size_t SanitizedSize(std::string_view text);
// Writes exactly SanitizedSize(text) bytes.
void SanitizeTo(std::string_view text, uint8_t* out);
std::string Sanitize(std::string_view text);

}  // namespace Foundation::Archive::Utf8
