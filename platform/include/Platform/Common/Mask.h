#pragma once

#include <string>
#include <string_view>

namespace Platform {

// A secret as the outbox shows it: its first four characters, the rest starred.
inline std::string MaskForOutbox(std::string_view secret) {
    if (secret.size() <= 4) return std::string(secret.size(), '*');
    return std::string(secret.substr(0, 4)) + std::string(secret.size() - 4, '*');
}

}  // namespace Platform
