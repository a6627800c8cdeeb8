#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Core/AdSize.h"

namespace MorrowMediation::Request {
class RequestContext;  // defined with the request engine
class AdStepRecord;    // defined with the request engine
}  // namespace MorrowMediation::Request

namespace MorrowMediation::Clients {

// What a network needs to make the client of one unit request: the request's format, the banner size
// of a banner request, and the unit's platform, with the request and step record they come from.
struct ClientRequest {
    Api::AdFormat Format = Api::AdFormat::UnKnown;
    // Set for a banner request context.
    std::optional<Core::AdSize> BannerSize;
    Api::Platform UnitPlatform = Api::Platform::CoreFramework;
    std::shared_ptr<Request::RequestContext> Context;
    std::shared_ptr<Request::AdStepRecord> Step;
};

}  // namespace MorrowMediation::Clients
