#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace MorrowMediation::Request {
class RequestContext;   // defined with the request engine
class IRequestStrategy;  // defined with the request engine
class IUnitRequestFactory;
}  // namespace MorrowMediation::Request
namespace MorrowMediation::Config {
class UnitGroupConfig;  // defined with the configuration model
}

namespace MorrowMediation::Core {

// How a unit group's units are requested: its "concurrent" value.
enum class ConcurrencyKind : std::int32_t {
    BiddingNonBidding = 1024,
    CsMax = 1025,
    CsV10 = 1026,
    CsV11 = 1028,
    CsMaxV5 = 1030,
    CsMaxV6 = 1031,
    CsMaxV7 = 1032,
    Parallel = 1033,
};

std::string ToString(ConcurrencyKind kind);

// What a strategy is built for: the request, its unit group and the group's concurrency kind.
struct StrategyRequest {
    std::shared_ptr<Request::RequestContext> Context;
    std::shared_ptr<const Config::UnitGroupConfig> Group;
    std::int32_t Concurrent = 0;
    // Makes the strategy's unit requests.
    std::shared_ptr<Request::IUnitRequestFactory> Factory;
};

// Builds the strategy of one concurrency kind. The request engine registers one per kind with the
// controller (MediationController::RegisterStrategyFactory).
struct StrategyFactory {
    ConcurrencyKind Kind;
    std::function<std::shared_ptr<Request::IRequestStrategy>(const StrategyRequest&)> Create;
};

}  // namespace MorrowMediation::Core
