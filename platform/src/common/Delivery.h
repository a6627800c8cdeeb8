#pragma once

#include "Platform/Common/DeliveryThread.h"
#include "Tasks/UniqueFunction.h"

namespace Platform::detail {

// Runs the action during the engine frame `frames` steps from now, in that frame's drain of the main
// thread's queue (then hands it to a worker when asked). frames <= 0, or no engine: now, on the
// calling thread (or handed to a worker at once).
void DeliverAfterFrames(int frames, DeliveryThread thread, Tasks::Action action);

}  // namespace Platform::detail
