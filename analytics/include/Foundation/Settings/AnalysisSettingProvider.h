#pragma once

#include <memory>

#include "Sorvex/Analysis/Setting/AnalysisSetting.h"

namespace Foundation::Settings {

// The generated values of the analysis settings; the privacy pages, the Adjust token and the AppsFlyer
// key are deployment values.
class AnalysisSettingProvider {
public:
    static std::shared_ptr<Sorvex::Analysis::Setting::AnalysisSetting> Provide();
    // Registers Provide() in the settings store (the slot of Injections).
    static void Register();
};

}  // namespace Foundation::Settings
