#pragma once

#include <memory>

#include "MorrowMediation/Request/IUnitRequestFactory.h"
#include "MorrowMediation/Request/RequestContext.h"

namespace MorrowMediation::Clients {

// Makes the unit requests of one interstitial or rewarded request: the step's network makes and
// initialises the client, whose kind picks the request.
class UnitRequestFactory final : public Request::IUnitRequestFactory {
public:
    explicit UnitRequestFactory(std::shared_ptr<Request::RequestContext> context) : context_(std::move(context)) {}

    const std::shared_ptr<Request::RequestContext>& Context() const noexcept { return context_; }
    std::shared_ptr<Request::IUnitRequest> Create(const std::shared_ptr<Request::AdStepRecord>& step,
                                                  const std::shared_ptr<Request::CompositeCancelToken>& token) override;

private:
    std::shared_ptr<Request::RequestContext> context_;
};

}  // namespace MorrowMediation::Clients
