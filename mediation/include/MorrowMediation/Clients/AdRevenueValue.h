#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Clients/ILoadPayload.h"
#include "MorrowMediation/Clients/LoadState.h"

namespace MorrowMediation::Clients {

// A native load payload with its revenue. In a debug package (outside template mode) the revenue reads
// as one random whole number from 1 to 99, drawn once.
class AdRevenueValue final : public IRevenuePayload {
public:
    std::string id;
    double revenue = 0;
    std::string network_id;
    std::string network_name;
    std::string network_placement;

    AdRevenueValue() = default;
    explicit AdRevenueValue(double value) : revenue(value) {}
    // Parses the native JSON text; a text that is not a JSON object raises Engine::JsonException.
    static std::shared_ptr<AdRevenueValue> Parse(std::string_view json);
    // The five fields of the other, its revenue as GetRevenue gives it; State and RandomValue reset.
    void CopyFrom(AdRevenueValue& other);

    double GetRevenue() override;
    double StoredRevenue() const noexcept { return revenue; }
    double RandomValue = -1;
    LoadState State = LoadState::Unknown;

    // "id: x, revenue: 0.5"
    std::string ToString() const;
};

SORVEX_SERIALIZABLE(AdRevenueValue, id, revenue, network_id, network_name, network_placement)

// A whole number from 1 to 99 from the engine's generator.
double DrawRandomRevenue();

}  // namespace MorrowMediation::Clients
