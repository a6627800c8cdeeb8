#pragma once

#include <memory>
#include <optional>
#include <string>

namespace MorrowMediation::Clients {

class RewardItem {
public:
    std::optional<std::string> Type;
    double Amount = 0;
    // The one empty item every reward callback passes.
    static const std::shared_ptr<const RewardItem>& Default();
};

}  // namespace MorrowMediation::Clients
