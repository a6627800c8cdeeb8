#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Core {

// An error as the native side reports it: the JSON object {"code": .., "message": ..}.
class AdError final : public IAdError {
public:
    AdError(std::int32_t code, std::string message) : code_(code), message_(std::move(message)) {}
    // Copies code and message of another error.
    explicit AdError(const IAdError& source) : code_(source.Code()), message_(source.Message()) {}
    // Parses the native JSON form; a text that is not a JSON object raises the JSON reader's error
    // (Engine::JsonException). Missing fields read as 0 and "".
    static AdError FromJson(std::string_view json);

    std::int32_t Code() const override { return code_; }
    std::string Message() const override { return message_; }
    // "code: 3, message: No fill"
    std::string ToString() const override;

private:
    std::int32_t code_;
    std::string message_;
};

}  // namespace MorrowMediation::Core
