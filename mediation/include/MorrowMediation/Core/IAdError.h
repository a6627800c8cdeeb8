#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

// A failure value: a numeric code and a message.
class IAdError {
public:
    virtual ~IAdError() = default;
    virtual std::int32_t Code() const = 0;
    virtual std::string Message() const = 0;
    // The text form the request and trigger lines show.
    virtual std::string ToString() const = 0;
};

}  // namespace MorrowMediation::Core
