/*
 * A loaded ad starts as Unknown, and becoming Result raises its state event.
 */
#pragma once

#include <cstdint>

namespace MorrowMediation::Clients {

enum class LoadState : std::int32_t { Unknown = 0, Result = 1 };
enum class WaitMode : std::int32_t { WinBeforeWaiting = 0, AfterWaiting = 1 };

}  // namespace MorrowMediation::Clients
