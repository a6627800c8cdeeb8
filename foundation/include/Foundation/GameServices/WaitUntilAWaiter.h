#pragma once

#include "Async/Dispatcher/CoroutineAwaiter.h"

namespace Foundation::GameServices {

// Awaiter of an engine wait instruction (WaitUntilExtension); it behaves as the dispatcher's
// coroutine awaiter: completed once on the main thread, continuation resumed there.
using WaitUntilAWaiter = Async::Dispatcher::CoroutineAwaiter;

}  // namespace Foundation::GameServices
