#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Foundation/IO/ConfigBuilderImpl.h"
#include "Foundation/IO/ILogAdapter.h"
#include "Foundation/IO/ILogger.h"
#include "Foundation/IO/IPrinter.h"

namespace Foundation::IO {

// The configuration of a developer-logger printer: its adapters, priority and mode.
class LogBuilder {
public:
    using AdapterFactory = ConfigBuilderImpl::AdapterFactory;

    // Runs the factory now, so the adapters exist from the moment the builder does.
    explicit LogBuilder(AdapterFactory adapterFactory);

    LogBuilder& SetAsyncLogMode(bool asyncMode) noexcept;
    LogBuilder& SetLogPriority(int priority) noexcept;

    // A new printer over the adapters, in this mode, at this priority; null without adapters.
    std::shared_ptr<IPrinter> BuildOnly() const;
    // BuildOnly, installed as the default printer when there is one; else the default stays.
    void InstallAsDefault() const;
    // BuildOnly in a logger; std::invalid_argument "Please configure at least one LogAdapter instance"
    // without adapters.
    std::shared_ptr<ILogger> BuildLogger() const;

    // Lines below this Android priority are dropped; 2 (verbose) at first.
    int Priority() const noexcept { return _logPriority; }
    bool IsAsyncMode() const noexcept { return _asyncMode; }
    // The factory's adapters (empty when it gave none).
    const LogAdapters& Adapters() const noexcept;

private:
    std::shared_ptr<INewBuilder> _builder;
    bool _asyncMode = false;
    int _logPriority = 2;
};

}  // namespace Foundation::IO
