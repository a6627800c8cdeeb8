#pragma once

#include <cstdint>
#include <string>

#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Core {

// Shaped like AdClientResult but a class of its own: the loader core uses it for a shown ad whose
// reward was not received, and the reward loader tells it apart by its type.
class AdFailure final : public IAdError {
public:
    explicit AdFailure(std::int32_t code);
    AdFailure(std::int32_t code, std::string message) : code_(code), message_(std::move(message)) {}

    std::int32_t Code() const override { return code_; }
    std::string Message() const override { return message_; }
    // "-1:<未等待到获取奖励>"
    std::string ToString() const override;

private:
    std::int32_t code_;
    std::string message_;
};

}  // namespace MorrowMediation::Core
