#pragma once

#include <string_view>

#include "Foundation/GameServices/IPrinter.h"

namespace Foundation::IO {

// The printer the developer logger installs for the framework's named loggers. Until the developer
// logger's own printers exist it writes to the engine's console as DefaultPrinter does.
class InternalPrinterProvider final : public GameServices::IPrinter {
public:
    void Println(std::string_view tag, std::string_view message, GameServices::LogLevel level) override;
};

}  // namespace Foundation::IO
