#pragma once

#include "Tasks/UniqueFunction.h"

namespace Tasks {

// Where a continuation goes back to. The engine installs one on its main thread (its post queue);
// other threads have none unless they install their own.
class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;

    // Queues the action to run later on this context. Callable from any thread.
    virtual void Post(Action action) = 0;

    // The context installed on the calling thread, or nullptr.
    static SynchronizationContext* Current() noexcept;
    // Installs a context on the calling thread (nullptr removes it).
    static void SetCurrent(SynchronizationContext* context) noexcept;
};

// Installs a context on the calling thread for a scope and restores the previous one.
class ScopedSynchronizationContext {
public:
    explicit ScopedSynchronizationContext(SynchronizationContext* context) noexcept
        : previous_(SynchronizationContext::Current()) {
        SynchronizationContext::SetCurrent(context);
    }
    ~ScopedSynchronizationContext() { SynchronizationContext::SetCurrent(previous_); }
    ScopedSynchronizationContext(const ScopedSynchronizationContext&) = delete;
    ScopedSynchronizationContext& operator=(const ScopedSynchronizationContext&) = delete;

private:
    SynchronizationContext* previous_;
};

}  // namespace Tasks
