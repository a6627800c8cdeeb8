#include "default_packages.h"

#include "attribution_chapter.h"

#include <memory>

#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Foundation/IO/LoggerModule.h"
#include "Foundation/Settings/ExperimentSettingsProvider.h"
#include "Foundation/Settings/Injections.h"
#include "Foundation/Settings/LoggerSettingsProvider.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/CrashModule.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Analysis/PrivacyModule.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"
#include "experiments_chapter.h"

std::vector<Foundation::GameServices::Manifest::PackageFactory> DefaultPackages() {
    return {
        [] { return std::make_shared<Foundation::IO::LoggerModule>(); },
        [] { return std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>(); },
        [] {
            auto analysis = std::make_shared<Sorvex::Analysis::Module::AnalysisModule>();
            // The game's first event goes out as the app starts: it waits for the package's start-up
            // and then in the services' queues until Firebase and Facebook are ready.
            analysis->SendEvent("demo_app_launch", false, {{"cold_start", 1}});
            return analysis;
        },
        [] {
            PrepareAttributionPhone();
            return std::make_shared<Sorvex::Analysis::AttributeModule>();
        },
        [] { return std::make_shared<Sorvex::Analysis::CrashModule>(); },
        [] {
            // This game asks its users to agree or refuse on the privacy policy page.
            Sorvex::Analysis::Setting::AnalysisSetting::LoadSettings()->PrivacySetting->PrivacyType =
                Sorvex::Analysis::PrivacyType::AgreeOrRefused;
            return std::make_shared<Sorvex::Analysis::PrivacyModule>();
        },
        [] {
            ConfigureDemoExperiments();  // the demo game's own experiments
            return std::make_shared<Foundation::Experiment::ExperimentModule>();
        },
        // UserValueEventReporter, CoreEventExtension, TagEventExtension go here.
    };
}

void InjectGeneratedSettings() {
    Foundation::Settings::Injections::Providers providers;
    providers.ExperimentSettings = &Foundation::Settings::ExperimentSettingsProvider::Register;
    providers.LoggerSettings = &Foundation::Settings::LoggerSettingsProvider::Register;
    providers.AnalysisSetting = &Foundation::Settings::AnalysisSettingProvider::Register;
    Foundation::Settings::Injections::Inject(providers);
}
