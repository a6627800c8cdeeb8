/*
 * Progress of a setup that starts Idle and ends Completed or Error.
 */
#pragma once

namespace Vantor::Box {

enum class InitializeState : int { Idle = 0, Initializing = 1, Completed = 2, Error = 3 };

}  // namespace Vantor::Box
