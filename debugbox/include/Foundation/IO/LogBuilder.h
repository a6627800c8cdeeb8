#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Foundation/IO/ILogAdapter.h"

namespace Foundation::IO {

// The configuration of a developer-logger printer: its adapters, priority and mode.
class LogBuilder {
public:
    using AdapterFactory = std::function<std::vector<std::shared_ptr<ILogAdapter>>()>;

    // Runs the factory now, so the adapters exist from the moment the builder does.
    explicit LogBuilder(AdapterFactory adapterFactory);

    // Lines below this Android priority are dropped; 2 (verbose) at first.
    int Priority() const noexcept { return priority_; }
    void SetPriority(int priority) noexcept { priority_ = priority; }
    bool IsAsyncMode() const noexcept { return asyncMode_; }
    void SetAsyncMode(bool asyncMode) noexcept { asyncMode_ = asyncMode; }
    const std::vector<std::shared_ptr<ILogAdapter>>& Adapters() const noexcept { return adapters_; }

private:
    AdapterFactory factory_;
    std::vector<std::shared_ptr<ILogAdapter>> adapters_;
    int priority_ = 2;
    bool asyncMode_ = false;
};

}  // namespace Foundation::IO
