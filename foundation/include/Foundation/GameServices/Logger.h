#pragma once

#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Foundation::GameServices {

// A tag (already bracketed) and a mask; lines go to the printer installed in LogUtils.
class Logger final : public ILogger {
public:
    Logger(std::string tag, GameServices::LogLevel mask) : tag_(std::move(tag)), mask_(mask) {}

    const std::string& Tag() const noexcept { return tag_; }
    GameServices::LogLevel LogLevel() const override { return mask_; }
    void Log(std::string_view message, GameServices::LogLevel level) override;

private:
    const std::string tag_;
    const GameServices::LogLevel mask_;
};

}  // namespace Foundation::GameServices
