#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Clients {

// Which network really served an ad, as a paid report carries it (AppLovin reports its sub-networks).
// The loaded ads fill it from the native payloads.
struct AdNetworkInfo {
    std::string PlacementName;
    std::int32_t NetworkId = -1;
    std::string NetworkName;
    std::string NetworkPlacement;
};

}  // namespace MorrowMediation::Clients
