#pragma once

#include <memory>
#include <type_traits>

#include "Foundation/GameServices/PackageLoggerSlot.h"
#include "Foundation/GameServices/PackageModule.h"
#include "Foundation/GameServices/PackageModuleSettings.h"

namespace Foundation::GameServices::Benchmark {

// A module over a settings asset: the settings come from the store at construction, and the flags and
// the logger's mask from the settings.
template <class TSettings>
class PackageModuleBenchmark : public PackageModule {
    static_assert(std::is_base_of_v<PackageModuleSettings<TSettings>, TSettings>,
                  "TSettings must derive from PackageModuleSettings<TSettings>");

public:
    bool AutoInit() const override { return PackageSettings->AutoInit; }
    bool Enable() const override { return PackageSettings->Enable; }
    ILogger* Logger() const override { return logger_.Get(*this); }

protected:
    PackageModuleBenchmark()
        : PackageSettings(TSettings::LoadSettings()), logger_(PackageSettings->LogLevel) {}

    const std::shared_ptr<TSettings> PackageSettings;

private:
    PackageLoggerSlot logger_;
};

}  // namespace Foundation::GameServices::Benchmark
