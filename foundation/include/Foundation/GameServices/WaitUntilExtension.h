#pragma once

#include "Engine/Routine.h"
#include "Engine/YieldInstruction.h"
#include "Foundation/GameServices/WaitUntilAWaiter.h"

namespace Foundation::GameServices {

// Awaiting engine wait instructions from a task: the wait runs as a routine on the hidden handler
// object (started there from any thread) and the caller continues on the main thread.
class WaitUntilExtension {
public:
    static WaitUntilAWaiter GetAwaiter(Engine::WaitUntil instruction);
    static WaitUntilAWaiter GetVoidAwaiter(Engine::YieldValue instruction);
};

}  // namespace Foundation::GameServices
