#pragma once

#include <functional>
#include <optional>

#include "Foundation/IO/INewBuilder.h"

namespace Foundation::IO {

// Runs the adapter factory once, at construction, and keeps its array (none without a factory).
class ConfigBuilderImpl final : public INewBuilder {
public:
    using AdapterFactory = std::function<LogAdapters()>;

    explicit ConfigBuilderImpl(const AdapterFactory& factory) {
        if (factory) _adapters = factory();
    }
    const std::optional<LogAdapters>& Output() const override { return _adapters; }

private:
    std::optional<LogAdapters> _adapters;
};

}  // namespace Foundation::IO
