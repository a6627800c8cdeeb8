#pragma once

#include <memory>

#include "Foundation/IO/LoggerSettings.h"

namespace Foundation::Settings {

// The generated values of the developer logger's settings.
class LoggerSettingsProvider {
public:
    // A builder whose factory gives one system-log adapter (base tag "EngineLog", no separator, no
    // filter); enabled, priority 0, cache bound 10000, synchronous.
    static std::shared_ptr<IO::LoggerSettings> Provide();
    // Registers Provide() in the settings store (the slot of Injections).
    static void Register();
};

}  // namespace Foundation::Settings
