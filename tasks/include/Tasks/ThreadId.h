#pragma once

namespace Tasks {

// A stable small integer per thread, handed out in the order threads first ask (the first asker,
// normally the main thread, gets 1). Log lines call it the managed thread id.
int ManagedThreadId() noexcept;

}  // namespace Tasks
