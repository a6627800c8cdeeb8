#pragma once

#include <cstdint>
#include <string>

#include "Platform/Common/DeliveryThread.h"

namespace Platform::AdNetworks {

// How a network answers the loads of one unit.
struct LoadScript {
    bool fill = true;
    // The no-fill error {code, message}.
    int errorCode = 3;
    std::string errorMessage = "No fill";
    double price = 0.01;
    // The load payload; empty: {"id":"<unit>#<n>","revenue":price,"network_id":..,"network_name":..,
    // "network_placement":..}.
    std::string payload;
    std::string networkId;
    std::string networkName;
    std::string networkPlacement;
    // Frames until the answer (0: during the call), and the thread it comes from.
    int latencyFrames = 1;
    DeliveryThread thread = DeliveryThread::Main;
    // Extra copies of the answer, delivered right after it.
    int duplicates = 0;
    // The payload (or error) is not JSON.
    bool malformed = false;
    // Facebook: the load answers with a bid, ready to accept bidReadyFrames frames later.
    bool bid = false;
    int bidReadyFrames = 1;
    // The load is never answered.
    bool never = false;
};

// How a network plays the show of one unit: impression, paid, click, reward, close, or a failure.
struct ShowScript {
    bool fail = false;
    int errorCode = 1;
    std::string errorMessage = "Show failed";
    bool clicked = true;
    bool rewarded = true;
    std::int64_t paidValue = 1000;
    std::string currency = "USD";
    // The paid report's network information (a JSON text; empty: none).
    std::string networkInfo;
    int frames = 1;
    DeliveryThread thread = DeliveryThread::Main;
};

}  // namespace Platform::AdNetworks
