#pragma once

#include "MorrowMediation/Clients/IAdClient.h"

namespace MorrowMediation::Clients {

// The native side's client behind one engine client (the native factory's slot 6).
class INativeAdClient : public IAdClient, public IBidNotice, public IBidControl {
public:
    virtual bool IsAvailable() = 0;
};

}  // namespace MorrowMediation::Clients
