#include "Foundation/GameServices/Launcher.h"

#include "Foundation/GameServices/AutoRegistryCompat.h"
#include "Foundation/GameServices/GameContext.h"

namespace Foundation::GameServices {

void Launcher::StartApplication() {
    GameContext::InitializeAutomatically();
    AutoRegistryCompat::CallWithLoadType(Engine::LoadPhase::BeforeSplashScreen);
}

}  // namespace Foundation::GameServices
