/*
 * Applies the stored settings at startup: it either raises the log level to mute logging or
 * installs the printers and the cache limit. Both paths end with the status Initialized.
 */
#include "Foundation/IO/LoggerModule.h"

#include <memory>

#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/IO/InternalPrinterProvider.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LoggerSettings.h"
#include "Vantor/Box/LogCache.h"

namespace Foundation::IO {

void LoggerModule::Init() {
    const auto settings = LoggerSettings::LoadSettings();
    if (!settings->Enable) {
        // Echo drops priorities below a printer's level, and 8 lies above 7, the priority fatal
        // lines get.
        Log::SetDefaultLogLevel(8);
    } else {
        // The builder is optional; without it the provider and the cache limit below are still
        // set.
        if (settings->AndroidBuilder) {
            settings->AndroidBuilder->SetAsyncLogMode(settings->IsAsyncMode).SetLogPriority(settings->LogLevel);
            settings->AndroidBuilder->InstallAsDefault();
        }
        GameServices::LogUtils::InstallDefaultPrinter(std::make_shared<InternalPrinterProvider>());
        Vantor::Box::LogCache::SetMaxCacheSize(settings->MaxCacheSize);
    }
    SetStatus(GameServices::Status::Initialized);
}

}  // namespace Foundation::IO
