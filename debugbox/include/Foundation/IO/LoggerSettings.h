#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Foundation/GameServices/PreferenceSettings.h"
#include "Foundation/IO/LogBuilder.h"

namespace Foundation::IO {

// Settings of the developer logger.
class LoggerSettings final : public GameServices::PreferenceSettings<LoggerSettings> {
public:
    std::shared_ptr<LogBuilder> AndroidBuilder;
    // Carried for the other platforms; not used here.
    std::shared_ptr<LogBuilder> AppleBuilder;
    std::shared_ptr<LogBuilder> EditorBuilder;
    bool Enable = true;
    // The Android priority handed to the builder.
    int LogLevel = 0;
    std::int32_t MaxCacheSize = 10000;
    bool IsAsyncMode = false;

    // " Enable: True\nLogLevel: 0\n MaxCacheSize: 10000\n IsAsyncMode: False"
    std::string ToString() const override;
};

}  // namespace Foundation::IO
