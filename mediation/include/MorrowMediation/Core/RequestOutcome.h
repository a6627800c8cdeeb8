#pragma once

#include <memory>

#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/AdErrorCode.h"
#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Clients {
class ILoadedAd;  // a loaded ad; defined with the loaded ads
}
namespace MorrowMediation::Request {
class RequestContext;  // a request; defined with the request engine
}

namespace MorrowMediation::Core {

// The answer to one load: a loaded ad or an error, with the request it answers.
class RequestOutcome {
public:
    RequestOutcome(bool success, std::shared_ptr<Request::RequestContext> context,
                   std::shared_ptr<Clients::ILoadedAd> ad, std::shared_ptr<const IAdError> error)
        : Success(success), Context(std::move(context)), ad_(std::move(ad)), error_(std::move(error)) {}

    static RequestOutcome Succeeded(std::shared_ptr<Clients::ILoadedAd> ad,
                                    std::shared_ptr<Request::RequestContext> context) {
        return {true, std::move(context), std::move(ad), nullptr};
    }
    // (false, AdClientResult (code, member name of the code), context).
    static RequestOutcome Failed(std::int32_t code, std::shared_ptr<Request::RequestContext> context) {
        return {false, std::move(context), nullptr, std::make_shared<AdClientResult>(code, NameOrNumber(code))};
    }
    static RequestOutcome Failed(AdErrorCode code, std::shared_ptr<Request::RequestContext> context) {
        return Failed(static_cast<std::int32_t>(code), std::move(context));
    }

    std::shared_ptr<Clients::ILoadedAd> Client() const { return Success ? ad_ : nullptr; }
    std::shared_ptr<const IAdError> Error() const { return Success ? nullptr : error_; }

    bool Success;
    std::shared_ptr<Request::RequestContext> Context;

private:
    std::shared_ptr<Clients::ILoadedAd> ad_;
    std::shared_ptr<const IAdError> error_;
};

}  // namespace MorrowMediation::Core
