#pragma once

#include "MorrowMediation/Request/AdUnitRequest.h"

namespace MorrowMediation::Clients {

// The unit request of a network without a client of a known kind: it fails at once with -1
// "{format} {platform} is not support.".
class UnsupportedUnitRequest final : public Request::AdUnitRequest {
public:
    using AdUnitRequest::AdUnitRequest;

protected:
    void LoadNative() override;
};

}  // namespace MorrowMediation::Clients
