/*
 * Keeps the current context in a thread-local, non-owning pointer, null until set, so SetCurrent
 * affects only the calling thread.
 */
#include "Tasks/SynchronizationContext.h"

namespace Tasks {

namespace {
thread_local SynchronizationContext* t_current = nullptr;
}

SynchronizationContext* SynchronizationContext::Current() noexcept { return t_current; }
void SynchronizationContext::SetCurrent(SynchronizationContext* context) noexcept { t_current = context; }

}  // namespace Tasks
