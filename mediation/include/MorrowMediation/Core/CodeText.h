#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

// The upward states a CodeText carries.
enum class UpwardState : std::int32_t {
    NotUpwardBecauseTime = 0,
    NotUpwardBecauseValue = 1,
    Upwarding = 2,
    UpwardFailure = 3,
    UpwardSuccess = 4,
};

// A plain carrier of a code and three texts (a shown ad keeps its network id, name and placement here).
class CodeText {
public:
    std::int32_t Code = 0;
    std::string Text1;
    std::string Text2;
    std::string Text3;
};

}  // namespace MorrowMediation::Core
