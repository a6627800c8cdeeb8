#pragma once

#include <memory>

#include "MorrowMediation/Clients/ILoadedAd.h"
#include "MorrowMediation/Core/RequestOutcome.h"
#include "MorrowMediation/Request/IUnitRequestFactory.h"
#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Request {

using OutcomeEvent = Tasks::AtomicEvent<Core::RequestOutcome>;

// One load of one placement over its configured units, answered once with the best ad or a code.
class IRequestStrategy {
public:
    virtual ~IRequestStrategy() = default;
    virtual const std::shared_ptr<RequestContext>& Context() const = 0;
    virtual const std::shared_ptr<IUnitRequestFactory>& Factory() const = 0;
    virtual AdEvent& Loaded() = 0;
    virtual OutcomeEvent& Outcome() = 0;
    virtual void Start() = 0;
    virtual void Cancel() = 0;
};

}  // namespace MorrowMediation::Request
