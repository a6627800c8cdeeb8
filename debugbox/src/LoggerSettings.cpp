/*
 * Renders the settings as four labelled lines, with booleans spelled True or False; AndroidBuilder
 * is left out of the text.
 */
#include "Foundation/IO/LoggerSettings.h"

namespace Foundation::IO {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string LoggerSettings::ToString() const {
    std::string text = " Enable: ";
    text += Bool(Enable);
    text += "\nLogLevel: " + std::to_string(LogLevel);
    text += "\n MaxCacheSize: " + std::to_string(MaxCacheSize);
    text += "\n IsAsyncMode: ";
    text += Bool(IsAsyncMode);
    return text;
}

}  // namespace Foundation::IO
