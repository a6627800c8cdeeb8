#pragma once

#include <functional>
#include <mutex>

namespace Platform::detail {

// The engine's frame count when called on its main thread; -1 elsewhere or without an engine.
int FrameOnMainThread() noexcept;

// Registers a process reset with the engine once per key (each stand-in passes its own).
void RegisterResetOnce(std::once_flag& once, std::function<void()> reset);

}  // namespace Platform::detail
