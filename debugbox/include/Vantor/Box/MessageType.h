/*
 * Kinds of dialog message; MessageController::SetMessage refuses values outside these.
 */
#pragma once

#include <cstdint>

namespace Vantor::Box {

enum class MessageType : std::int32_t { Info = 0, Warning = 1, Error = 2, None = 3 };

}  // namespace Vantor::Box
