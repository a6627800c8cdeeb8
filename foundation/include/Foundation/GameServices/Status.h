/*
 * Defines the states of a start-up, their printable names and the test for whether one has ended.
 */
#pragma once

#include <cstdint>

namespace Foundation::GameServices {

enum class Status : std::int32_t { Idle = 0, Initializing = 1, Initialized = 2, InitializeFailed = 3 };

constexpr const char* ToString(Status status) noexcept {
    switch (status) {
        case Status::Idle:
            return "Idle";
        case Status::Initializing:
            return "Initializing";
        case Status::Initialized:
            return "Initialized";
        case Status::InitializeFailed:
            return "InitializeFailed";
    }
    // Reached only by a number cast to Status from outside the four, such as 7.
    return "Unknown";
}

// Initialized or InitializeFailed: nothing will change without a new initialisation.
constexpr bool IsFinal(Status status) noexcept {
    // Failure counts as an end too: 2 and 3 give true, Idle and Initializing give false.
    return status == Status::Initialized || status == Status::InitializeFailed;
}

}  // namespace Foundation::GameServices
