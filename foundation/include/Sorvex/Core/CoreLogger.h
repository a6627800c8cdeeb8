#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Sorvex::Core {

// The core's logger: tag "S_CORE", the mask of the core settings read once when it is made.
class CoreLogger final : public Foundation::GameServices::ILogger {
public:
    CoreLogger();

    static constexpr const char* Tag = "S_CORE";
    Foundation::GameServices::LogLevel LogLevel() const override { return mask_; }
    void Log(std::string_view message, Foundation::GameServices::LogLevel level) override;

private:
    const Foundation::GameServices::LogLevel mask_;
    const std::shared_ptr<Foundation::GameServices::ILogger> logger_;
};

}  // namespace Sorvex::Core
