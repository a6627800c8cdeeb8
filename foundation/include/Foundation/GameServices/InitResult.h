/*
 * Gives a start-up's outcome as one of two values, success being zero.
 */
#pragma once

#include <cstdint>

namespace Foundation::GameServices {

enum class InitResult : std::int32_t { Success = 0, Failure = 1 };

}  // namespace Foundation::GameServices
