#include "Foundation/IO/InternalPrinterProvider.h"

#include "Foundation/GameServices/DefaultPrinter.h"

namespace Foundation::IO {

void InternalPrinterProvider::Println(std::string_view tag, std::string_view message,
                                      GameServices::LogLevel level) {
    GameServices::DefaultPrinter::Println(tag, message, level);
}

}  // namespace Foundation::IO
