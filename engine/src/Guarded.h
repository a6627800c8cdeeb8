#pragma once

#include <exception>

#include "Engine/Debug.h"

namespace Engine::detail {

// Runs an engine callback (a script hook, a load hook, a reset): an exception is logged as an
// Exception line and the engine goes on.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace Engine::detail
