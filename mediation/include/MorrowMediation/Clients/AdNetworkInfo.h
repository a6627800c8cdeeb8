#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MorrowMediation::Clients {

// Which network really served an ad, as a paid report carries it (AppLovin reports its sub-networks).
// The loaded ads fill it from the native payloads.
struct AdNetworkInfo {
    std::string PlacementName;
    std::int32_t NetworkId = -1;
    std::string NetworkName;
    std::string NetworkPlacement;

    // From a JSON object text: "placement_name", "network_id" (a number in text; -1 when absent or
    // not one), "network_name", "network_placement". Not an object: Engine::JsonException.
    static AdNetworkInfo Parse(std::string_view json);
};

}  // namespace MorrowMediation::Clients
