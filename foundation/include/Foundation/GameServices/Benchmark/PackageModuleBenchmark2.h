/*
 * Ties a package module to one settings object that answers its start-up flags and gives its
 * logger the level.
 */
#pragma once

#include <memory>
#include <type_traits>

#include "Foundation/GameServices/PackageLoggerSlot.h"
#include "Foundation/GameServices/PackageModule.h"
#include "Foundation/GameServices/PackageModuleSettings2.h"

namespace Foundation::GameServices::Benchmark {

// A module over a plain settings record, loaded from the store by type at construction.
template <class TSettings>
class PackageModuleBenchmark2 : public PackageModule {
    static_assert(std::is_base_of_v<PackageModuleSettings2<TSettings>, TSettings>,
                  "TSettings must derive from PackageModuleSettings2<TSettings>");

public:
    // Read from the record on every call, so a later change to the flag shows at once.
    bool AutoInit() const override { return PackageSettings->AutoInit; }
    bool Enable() const override { return PackageSettings->Enable; }
    ILogger* Logger() const override { return logger_.Get(*this); }

protected:
    PackageModuleBenchmark2()
        : PackageSettings(TSettings::LoadSettings()), logger_(PackageSettings->LogLevel) {}

    // Must stay declared before logger_: members initialise in declaration order, and the logger's
    // initialiser dereferences this pointer, which therefore must not be null.
    const std::shared_ptr<TSettings> PackageSettings;

private:
    PackageLoggerSlot logger_;
};

}  // namespace Foundation::GameServices::Benchmark
