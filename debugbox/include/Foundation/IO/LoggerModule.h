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
    // Applies LoggerSettings. Disabled: the default printer is silenced (level 8). Enabled: the
    // Android builder's printer is installed (with the settings' mode and level), the framework's
    // loggers write through InternalPrinterProvider and the log cache gets its bound.
    void Init() override;
};

}  // namespace Foundation::IO
