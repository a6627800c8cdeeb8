#include "Foundation/IO/LoggerModule.h"

#include <memory>

#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/IO/InternalPrinterProvider.h"
#include "Foundation/IO/LoggerSettings.h"

namespace Foundation::IO {

void LoggerModule::Init() {
    const auto settings = LoggerSettings::LoadSettings();
    // The developer logger's own printers, its silencing when disabled and its cache bound come with the
    // developer logger; this package already routes the framework's loggers.
    if (settings->Enable) {
        GameServices::LogUtils::InstallDefaultPrinter(std::make_shared<InternalPrinterProvider>());
    }
    SetStatus(GameServices::Status::Initialized);
}

}  // namespace Foundation::IO
