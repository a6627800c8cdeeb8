#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "MorrowMediation/Clients/AdRevenueValue.h"

namespace MorrowMediation::Clients {

// One revenue object per unit id: a new report's content is copied into it (when the ids differ), so
// the object keeps its identity while following the latest report. Only grows.
class RevenueValueCache {
public:
    std::shared_ptr<AdRevenueValue> Get(const std::string& unitId, std::string_view reportData);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<AdRevenueValue>> values_;
};

}  // namespace MorrowMediation::Clients
