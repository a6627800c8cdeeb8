#include "default_packages.h"

#include <memory>

#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/IO/LoggerModule.h"
#include "Foundation/Settings/ExperimentSettingsProvider.h"
#include "Foundation/Settings/Injections.h"
#include "Foundation/Settings/LoggerSettingsProvider.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"

std::vector<Foundation::GameServices::Manifest::PackageFactory> DefaultPackages() {
    return {
        [] { return std::make_shared<Foundation::IO::LoggerModule>(); },
        [] { return std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>(); },
        // AnalysisModule, AttributeModule, CrashModule, PrivacyModule go here.
        [] { return std::make_shared<Foundation::Experiment::ExperimentModule>(); },
        // UserValueEventReporter, CoreEventExtension, TagEventExtension go here.
    };
}

void InjectGeneratedSettings() {
    Foundation::Settings::Injections::Providers providers;
    providers.ExperimentSettings = &Foundation::Settings::ExperimentSettingsProvider::Register;
    providers.LoggerSettings = &Foundation::Settings::LoggerSettingsProvider::Register;
    // providers.AnalysisSetting comes with the analysis package.
    Foundation::Settings::Injections::Inject(providers);
}
