/*
 * Counts calls and, once at least a second has gone by, publishes the truncated rate: 90 calls in
 * 1.5 seconds give 60.
 */
#include "Vantor/Box/FPSCalculator.h"

#include "Engine/Time.h"

namespace Vantor::Box {

void FPSCalculator::UpdateEvent() {
    ++_frameNumber;
    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    const float elapsed = now - _lastShowFPSTime;
    if (elapsed < 1.0f) return;
    FPS = static_cast<int>(static_cast<float>(_frameNumber) / elapsed);
    _frameNumber = 0;
    _lastShowFPSTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
}

}  // namespace Vantor::Box
