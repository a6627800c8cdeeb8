#pragma once

#include <memory>

#include "MorrowMediation/Clients/ClientConf.h"
#include "MorrowMediation/Clients/INativeAdClient.h"
#include "MorrowMediation/Clients/INativeAdListener.h"

namespace MorrowMediation::Plugins {

// The native ad client of the ad-network stand-ins for one engine client.
std::shared_ptr<Clients::INativeAdClient> MakeNativeAdClient(std::weak_ptr<Clients::INativeAdListener> listener,
                                                             const Clients::ClientConf& conf);

}  // namespace MorrowMediation::Plugins
