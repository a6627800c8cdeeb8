/*
 * Abstracts a one-shot timer that is started in milliseconds, can be stopped and reports expiry.
 */
#pragma once

#include <cstdint>

namespace MorrowMediation::Request {

class ITimeout {
public:
    virtual ~ITimeout() = default;
    virtual void Start(std::int64_t milliseconds) = 0;
    virtual bool TimedOut() const = 0;
    virtual void Stop() = 0;
};

}  // namespace MorrowMediation::Request
