#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Api {
inline namespace Model {

// A revenue or price value, in the units the network reports.
class AdValue {
public:
    AdValue() = default;
    AdValue(std::int64_t value, std::string currencyCode) : Value(value), CurrencyCode(std::move(currencyCode)) {}

    std::int64_t Value = 0;
    std::string CurrencyCode;

    // "Value: 100000, CurrencyCode: USD"
    std::string ToString() const;
};

}  // namespace Model
}  // namespace MorrowMediation::Api
