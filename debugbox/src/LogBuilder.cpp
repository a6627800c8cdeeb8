/*
 * Collects adapters, a priority and the async mode, then turns them into a printer or logger.
 * BuildOnly does the work for both InstallAsDefault and BuildLogger, which differ in how they
 * treat a builder without adapters.
 */
#include "Foundation/IO/LogBuilder.h"

#include <stdexcept>
#include <utility>

#include "Foundation/IO/LoggerImpl.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Foundation/IO/LoggerPrinter.h"

namespace Foundation::IO {

LogBuilder::LogBuilder(AdapterFactory adapterFactory)
    : _builder(std::make_shared<ConfigBuilderImpl>(adapterFactory)) {}

LogBuilder& LogBuilder::SetAsyncLogMode(bool asyncMode) noexcept {
    _asyncMode = asyncMode;
    return *this;
}

LogBuilder& LogBuilder::SetLogPriority(int priority) noexcept {
    _logPriority = priority;
    return *this;
}

const LogAdapters& LogBuilder::Adapters() const noexcept {
    // A static empty list, so the returned reference stays valid when the config builder has no
    // output yet.
    static const LogAdapters none;
    const auto& output = _builder->Output();
    return output ? *output : none;
}

std::shared_ptr<IPrinter> LogBuilder::BuildOnly() const {
    const auto& adapters = _builder->Output();
    if (!adapters || adapters->empty()) return nullptr;
    auto printer = std::make_shared<LoggerPrinter>(*adapters, _asyncMode);
    printer->SetLogPriority(_logPriority);
    return printer;
}

void LogBuilder::InstallAsDefault() const {
    // Without adapters nothing is installed and the current default stays in place.
    if (auto printer = BuildOnly()) LoggerObjects::InstallDefault(std::move(printer));
}

std::shared_ptr<ILogger> LogBuilder::BuildLogger() const {
    auto printer = BuildOnly();
    // A logger cannot work without a printer, so here the missing adapters become an exception.
    if (!printer) throw std::invalid_argument("Please configure at least one LogAdapter instance");
    return std::make_shared<LoggerImpl>(std::move(printer));
}

}  // namespace Foundation::IO
