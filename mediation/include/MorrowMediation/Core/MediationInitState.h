/*
 * Names the four states of mediation start-up with fixed 32-bit values and declares their text
 * form.
 */
#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

enum class MediationInitState : std::int32_t { Uninitialize = 0, Initializing = 1, Initialized = 2, InitializeFailed = 3 };

std::string ToString(MediationInitState state);

}  // namespace MorrowMediation::Core
