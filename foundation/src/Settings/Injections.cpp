#include "Foundation/Settings/Injections.h"

#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/GameServiceSettingsProvider.h"

namespace Foundation::Settings {

void Injections::Inject(const Providers& providers) {
    if (providers.ExperimentSettings) providers.ExperimentSettings();
    if (providers.LoggerSettings) providers.LoggerSettings();
    if (providers.AnalysisSetting) providers.AnalysisSetting();
    GameServices::SettingStore::RegisterSettings(GameServiceSettingsProvider::Provide());
}

}  // namespace Foundation::Settings
