#include "Sorvex/RemoteConfig/Model/ConfigValue.h"

#include <optional>
#include <stdexcept>

#include "Support/DotNet.h"

namespace Sorvex::RemoteConfig::Model {

double ConfigValue::DoubleValue() const {
    const std::optional<double> value = Support::DotNet::ParseDouble(StringValue());
    if (!value) throw std::invalid_argument("Input string was not in a correct format.");
    return *value;
}

}  // namespace Sorvex::RemoteConfig::Model
