#pragma once

#include <string>

#include "Sorvex/RemoteConfig/ValueSource.h"

namespace Sorvex::RemoteConfig {

// One configuration value as callers read it.
class IConfigValue {
public:
    virtual ~IConfigValue() = default;

    virtual RemoteConfig::ValueSource Source() const = 0;
    // The text read as an invariant-culture number; std::invalid_argument when it is not one.
    virtual double DoubleValue() const = 0;
    // The value's UTF-8 text.
    virtual std::string StringValue() const = 0;
};

}  // namespace Sorvex::RemoteConfig
