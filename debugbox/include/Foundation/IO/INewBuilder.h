#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Foundation/IO/ILogAdapter.h"

namespace Foundation::IO {

using LogAdapters = std::vector<std::shared_ptr<ILogAdapter>>;

// Gives the adapters of a printer; nullopt when there is no array at all.
class INewBuilder {
public:
    virtual ~INewBuilder() = default;
    virtual const std::optional<LogAdapters>& Output() const = 0;
};

}  // namespace Foundation::IO
