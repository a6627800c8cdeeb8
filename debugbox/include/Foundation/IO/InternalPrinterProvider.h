#pragma once

#include <string_view>

#include "Foundation/GameServices/IPrinter.h"

namespace Foundation::IO {

// The printer the developer logger installs for the framework's named loggers: every line becomes one
// line of Log, at the priority of its highest level flag (Fatal 7, Error 6, Warn 5, Info 4, Debug 3,
// none 2), with its tag unchanged and no arguments.
class InternalPrinterProvider final : public GameServices::IPrinter {
public:
    void Println(std::string_view tag, std::string_view message, GameServices::LogLevel level) override;

    static int PriorityOf(GameServices::LogLevel level) noexcept;
};

}  // namespace Foundation::IO
