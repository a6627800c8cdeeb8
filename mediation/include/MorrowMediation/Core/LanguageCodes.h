#pragma once

#include <string>
#include <string_view>

namespace MorrowMediation::Core {

class LanguageCodes {
public:
    // The code of the engine's system language ("sk" for Slovak); "Unknown" or any name outside the
    // table raises std::out_of_range naming "language".
    static std::string Current();
    static std::string Of(std::string_view language);
};

}  // namespace MorrowMediation::Core
