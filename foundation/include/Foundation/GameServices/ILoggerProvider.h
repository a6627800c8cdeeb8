#pragma once

#include <memory>

#include "Foundation/GameServices/ILogger.h"

namespace Foundation::GameServices {

// An object that brings its own logger; LogUtils::ProvideLogger hands that one out.
class ILoggerProvider {
public:
    virtual ~ILoggerProvider() = default;
    virtual std::shared_ptr<ILogger> Provider() const = 0;
};

}  // namespace Foundation::GameServices
