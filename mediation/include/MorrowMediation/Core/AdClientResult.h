#pragma once

#include <cstdint>
#include <string>

#include "MorrowMediation/Core/AdErrorCode.h"
#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Core {

// The failure of a trigger or a client operation (a value type).
class AdClientResult final : public IAdError {
public:
    // Message: the AdErrorCode member name of the code, or its decimal text.
    explicit AdClientResult(std::int32_t code);
    explicit AdClientResult(AdErrorCode code) : AdClientResult(static_cast<std::int32_t>(code)) {}
    AdClientResult(std::int32_t code, std::string message) : code_(code), message_(std::move(message)) {}

    static AdClientResult Destroyed() { return {-1, "destroyed"}; }
    static AdClientResult CreateFailure() { return {-1, "ad client create failure"}; }

    std::int32_t Code() const override { return code_; }
    std::string Message() const override { return message_; }
    // "40003:<ByCancelWithUser>"
    std::string ToString() const override;

    friend bool operator==(const AdClientResult& a, const AdClientResult& b) {
        return a.code_ == b.code_ && a.message_ == b.message_;
    }

private:
    std::int32_t code_;
    std::string message_;
};

}  // namespace MorrowMediation::Core
