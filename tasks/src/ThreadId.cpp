/*
 * Draws a thread's number from a shared atomic counter on first use, then caches it
 * thread-locally.
 */
#include "Tasks/ThreadId.h"

#include <atomic>

namespace Tasks {

int ManagedThreadId() noexcept {
    static std::atomic<int> next{1};
    thread_local const int id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

}  // namespace Tasks
