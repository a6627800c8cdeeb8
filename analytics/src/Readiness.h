#pragma once

#include <exception>

#include "Engine/Debug.h"
#include "Foundation/GameServices/InitResult.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::detail {

// The answer of an SDK readiness task; an error in it goes to the engine console and counts as Failure.
inline Tasks::Task<Foundation::GameServices::InitResult> AwaitReadiness(
    Tasks::Task<Foundation::GameServices::InitResult> readiness) {
    Foundation::GameServices::InitResult result = Foundation::GameServices::InitResult::Failure;
    try {
        result = co_await readiness;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    co_return result;
}

}  // namespace Sorvex::Analysis::detail
