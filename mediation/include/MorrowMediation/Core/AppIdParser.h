#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MorrowMediation/Core/NativePlatform.h"

namespace MorrowMediation::Core {

// The settings file's application id: one id of digits for every system, or one piece per system,
// "a-<id>~i-<id>" (":-<id>" for any system).
class AppIdParser {
public:
    static constexpr const char* Pattern = "^([aiwme:])-([0-9]*)$";

    // The id for the platform, or empty. Digits only: returned whole. Otherwise the first piece that
    // begins with the platform's letter and "-", else the first that begins with ":-", without those
    // two characters. A kind other than Android or IOS raises std::out_of_range.
    static std::string Parse(NativePlatform platform, std::string_view text);
    // The entries with a non-blank id as letter + "-" + id, joined with "~".
    static std::string Build(const std::vector<NativePlatformEntry>& entries);
};

}  // namespace MorrowMediation::Core
