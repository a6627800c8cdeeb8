#pragma once

#include "Foundation/GameServices/AppConfig.h"

namespace Foundation::GameServices {

// The game's application context, attached with GameContext::RunApplication.
class IAppContext {
public:
    virtual ~IAppContext() = default;
    virtual void OnCreate(const AppConfig& config) = 0;
    virtual void OnPaused() = 0;
    virtual void OnFocusChanged(bool hasFocus) = 0;
    virtual void OnResumed() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Foundation::GameServices
