/*
 * Four shorthands that send a line to the held printer and differ only in the priority passed on:
 * 3 for D, 4 for I, 5 for W and 6 for E. No exception goes along, and a null printer makes Echo
 * return at once.
 */
#include "Foundation/IO/LoggerImpl.h"

#include "Foundation/IO/LoggerObjects.h"

namespace Foundation::IO {

void LoggerImpl::D(std::string_view tag, LogMessage message, Args args) {
    LoggerObjects::Echo(_printer.get(), 3, tag, message, nullptr, args);
}
void LoggerImpl::I(std::string_view tag, LogMessage message, Args args) {
    LoggerObjects::Echo(_printer.get(), 4, tag, message, nullptr, args);
}
void LoggerImpl::E(std::string_view tag, LogMessage message, Args args) {
    LoggerObjects::Echo(_printer.get(), 6, tag, message, nullptr, args);
}
void LoggerImpl::W(std::string_view tag, LogMessage message, Args args) {
    LoggerObjects::Echo(_printer.get(), 5, tag, message, nullptr, args);
}

}  // namespace Foundation::IO
