/*
 * Passes the engine's start, pause, focus and quit callbacks on as events, while a duplicate
 * handler stays silent.
 */
#include "Foundation/GameServices/EngineHandlerContext.h"

namespace Foundation::GameServices {

void EngineHandlerContext::Start() {
    if (IsDuplicate()) return;
    // Set before the callbacks run, so one that asks IsStarted gets true.
    isStarted_ = true;
    OnStartEvent.InvokeAndClear();
}

void EngineHandlerContext::OnApplicationPause(bool paused) {
    if (!IsDuplicate()) OnApplicationPauseEvent.Invoke(paused);
}

void EngineHandlerContext::OnApplicationFocus(bool hasFocus) {
    if (!IsDuplicate()) OnApplicationFocusEvent.Invoke(hasFocus);
}

void EngineHandlerContext::OnApplicationQuit() {
    if (!IsDuplicate()) OnApplicationQuitEvent.Invoke();
}

}  // namespace Foundation::GameServices
