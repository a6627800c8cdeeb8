#include "Foundation/GameServices/PackageModuleSettings.h"

namespace Foundation::GameServices {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string FormatModuleSettings(bool autoInit, bool enable, LogLevel logLevel, bool debug) {
    std::string text = "AutoInit: ";
    text += Bool(autoInit);
    text += "\n Enable: ";
    text += Bool(enable);
    text += "\nLogLevel: ";
    text += ToString(logLevel);
    text += "\n Debug: ";
    text += Bool(debug);
    return text;
}

}  // namespace Foundation::GameServices
