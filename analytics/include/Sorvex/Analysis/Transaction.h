#pragma once

#include <string>

namespace Sorvex::Analysis {

// A purchase to track (the constructor takes the name first, then the token).
struct Transaction {
    std::string TransactionId;
    std::string EventName;
    std::string EventToken;
    double Revenue = 0;
    std::string Currency;

    Transaction(std::string eventName, std::string eventToken, std::string transactionId, double revenue,
                std::string currency)
        : TransactionId(std::move(transactionId)), EventName(std::move(eventName)), EventToken(std::move(eventToken)),
          Revenue(revenue), Currency(std::move(currency)) {}

    // "{TransactionId:t,EventName:n EventToken:k, Revenue:4.99, Currency:USD}" (the analytics number rule).
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis
