#pragma once

#include <string>

namespace MorrowMediation::Core {

class NetworkTypeNames {
public:
    // "None", "Mobile", "WIFI", or "Unknown".
    static std::string Current();
    static bool IsReachable();
};

}  // namespace MorrowMediation::Core
