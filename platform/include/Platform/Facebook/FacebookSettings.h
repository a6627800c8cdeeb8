#pragma once

#include <string>
#include <vector>

namespace Platform::Facebook {

// The SDK's own settings asset: its application ids and client token (obviously fake by default).
struct FacebookSettings {
    std::vector<std::string> AppIds{"100000000000001"};
    std::string ClientToken = "fakefacebookclienttoken000000000";
};

}  // namespace Platform::Facebook
