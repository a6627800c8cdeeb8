#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace MorrowMediation::Config {

// 1, 2, 3 ...; after the largest 64-bit value comes 1 again. Lock-free, any thread.
class SequenceCounter {
public:
    std::int64_t Next() noexcept {
        std::int64_t current = value_.load(std::memory_order_relaxed);
        std::int64_t next = 0;
        do {
            next = current == std::numeric_limits<std::int64_t>::max() ? 1 : current + 1;
        } while (!value_.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_relaxed));
        return current;
    }
    // Tests start the counter elsewhere.
    explicit SequenceCounter(std::int64_t start = 1) noexcept : value_(start) {}

private:
    std::atomic<std::int64_t> value_;
};

}  // namespace MorrowMediation::Config
