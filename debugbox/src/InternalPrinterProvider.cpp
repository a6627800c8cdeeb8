/*
 * Maps the framework's log levels to numeric priorities from 2 to 7 and sends each line to the Log
 * call of that priority.
 */
#include "Foundation/IO/InternalPrinterProvider.h"

#include "Foundation/IO/Log.h"

namespace Foundation::IO {

int InternalPrinterProvider::PriorityOf(GameServices::LogLevel level) noexcept {
    using GameServices::HasAnyLevel;
    using GameServices::LogLevel;
    // Tested from the most severe down, so a level that combines Error and Info gives 6, not 4.
    if (HasAnyLevel(level, LogLevel::Fatal)) return 7;
    if (HasAnyLevel(level, LogLevel::Error)) return 6;
    if (HasAnyLevel(level, LogLevel::Warn)) return 5;
    if (HasAnyLevel(level, LogLevel::Info)) return 4;
    if (HasAnyLevel(level, LogLevel::Debug)) return 3;
    // A level with none of the flags above lands here and is written as verbose.
    return 2;
}

void InternalPrinterProvider::Println(std::string_view tag, std::string_view message,
                                      GameServices::LogLevel level) {
    // A null text has no view here; every text the framework's loggers pass is written as it stands.
    switch (PriorityOf(level)) {
        case 7: Log::Wtf(tag, message); break;
        case 6: Log::E(tag, message); break;
        case 5: Log::W(tag, message); break;
        case 4: Log::I(tag, message); break;
        case 3: Log::D(tag, message); break;
        default: Log::V(tag, message); break;
    }
}

}  // namespace Foundation::IO
