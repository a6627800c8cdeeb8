#pragma once

#include <cstdint>

namespace MorrowMediation::Config {

// A unit's position in its group's unit list, written when a configuration is applied.
class IOrderIndex {
public:
    virtual ~IOrderIndex() = default;
    virtual std::int32_t OrderIndex() const = 0;
    virtual void SetOrderIndex(std::int32_t index) = 0;
};

}  // namespace MorrowMediation::Config
