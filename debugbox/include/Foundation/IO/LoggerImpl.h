/*
 * Forwards tagged messages at four fixed priorities to one shared printer, which also serves as
 * the source of the logger's level.
 */
#pragma once

#include <memory>

#include "Foundation/IO/ILogger.h"
#include "Foundation/IO/IPrinter.h"

namespace Foundation::IO {

// A logger over one printer: D 3, I 4, E 6, W 5.
class LoggerImpl final : public ILogger {
public:
    explicit LoggerImpl(std::shared_ptr<IPrinter> printer) : _printer(std::move(printer)) {
        // Reads the member because the parameter has already been moved from; the raw pointer
        // stays valid while _printer holds its share.
        SetLevelSource(_printer.get());
    }

    using ILogger::D;
    using ILogger::E;
    using ILogger::I;
    using ILogger::W;
    void D(std::string_view tag, LogMessage message, Args args = {}) override;
    void I(std::string_view tag, LogMessage message, Args args = {}) override;
    void E(std::string_view tag, LogMessage message, Args args = {}) override;
    void W(std::string_view tag, LogMessage message, Args args = {}) override;

    const std::shared_ptr<IPrinter>& Printer() const noexcept { return _printer; }

private:
    std::shared_ptr<IPrinter> _printer;
};

}  // namespace Foundation::IO
