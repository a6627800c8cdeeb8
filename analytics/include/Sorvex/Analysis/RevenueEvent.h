#pragma once

#include <string>

namespace Sorvex::Analysis {

// A revenue to track (name first, then the token).
struct RevenueEvent {
    std::string EventName;
    std::string EventToken;
    double Value = 0;
    std::string Currency;

    RevenueEvent(std::string eventName, std::string eventToken, double value, std::string currency)
        : EventName(std::move(eventName)), EventToken(std::move(eventToken)), Value(value), Currency(std::move(currency)) {}

    // "EventToken: k, EventName: n,Value: 1.5, Currency: USD".
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis
