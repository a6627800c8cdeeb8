#pragma once

#include <functional>

namespace Foundation::Settings {

// Registers the generated settings objects in their fixed order: ExperimentSettings, LoggerSettings,
// AnalysisSetting, GameServiceSettings. The first three belong to libraries built on this one, so the
// host that links them hands their registration in; an empty slot registers nothing.
class Injections {
public:
    struct Providers {
        std::function<void()> ExperimentSettings;
        std::function<void()> LoggerSettings;
        std::function<void()> AnalysisSetting;
    };

    static void Inject(const Providers& providers);
};

}  // namespace Foundation::Settings
