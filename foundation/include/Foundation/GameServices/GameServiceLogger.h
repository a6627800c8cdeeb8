#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Foundation::GameServices {

// The framework's own logger ("[Game-Services]"). It always writes to the engine's console, never
// through the printer installed in LogUtils.
class GameServiceLogger final : public ILogger {
public:
    // Made on first use; its mask is read then and kept for the life of the engine.
    static ILogger& Default();
    static std::shared_ptr<ILogger> DefaultShared();

    const std::string& Tag() const noexcept { return tag_; }
    GameServices::LogLevel LogLevel() const override { return mask_; }
    void Log(std::string_view message, GameServices::LogLevel level) override;

    GameServiceLogger(std::string tag, GameServices::LogLevel mask) : tag_(std::move(tag)), mask_(mask) {}

    static void ResetForTests();

private:
    const std::string tag_;
    const GameServices::LogLevel mask_;
};

}  // namespace Foundation::GameServices
