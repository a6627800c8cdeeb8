#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/PackageModule.h"

namespace Foundation::IO {

// The developer logger's package, registered and initialised first. It has no logger of its own.
class LoggerModule final : public GameServices::PackageModule {
public:
    LoggerModule() = default;

    std::optional<std::string> Id() const override { return "LoggerModule"; }
    GameServices::ILogger* Logger() const override { return nullptr; }

protected:
    // Applies LoggerSettings: when enabled, the framework's loggers write through InternalPrinterProvider.
    void Init() override;
};

}  // namespace Foundation::IO
