/*
 * Turns a step into a unit request, so strategies need not know the concrete request kinds.
 */
#pragma once

#include <memory>

#include "MorrowMediation/Request/CompositeCancelToken.h"
#include "MorrowMediation/Request/IUnitRequest.h"

namespace MorrowMediation::Request {

class IUnitRequestFactory {
public:
    virtual ~IUnitRequestFactory() = default;
    // AdUnitRequest takes such a token as its parent for cancellation.
    virtual std::shared_ptr<IUnitRequest> Create(const std::shared_ptr<AdStepRecord>& step,
                                                 const std::shared_ptr<CompositeCancelToken>& token) = 0;
};

}  // namespace MorrowMediation::Request
