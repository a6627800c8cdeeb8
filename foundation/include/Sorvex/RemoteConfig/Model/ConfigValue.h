#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Sorvex/RemoteConfig/IConfigValue.h"
#include "Sorvex/RemoteConfig/ValueSource.h"

namespace Sorvex::RemoteConfig::Model {

// A value's bytes (its UTF-8 text) and where it came from. The empty value has no data and source None;
// it reads as the empty text, which is not a number.
class ConfigValue final : public IConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::vector<std::uint8_t> data, RemoteConfig::ValueSource source)
        : Data(std::move(data)), source_(source) {}

    static ConfigValue FromText(std::string_view text, RemoteConfig::ValueSource source) {
        return ConfigValue(std::vector<std::uint8_t>(text.begin(), text.end()), source);
    }

    RemoteConfig::ValueSource Source() const override { return source_; }
    std::string StringValue() const override { return std::string(Data.begin(), Data.end()); }
    // Invariant culture: sign, exponent, ',' group separators and surrounding white space are
    // accepted. std::invalid_argument ("Input string was not in a correct format.") otherwise.
    double DoubleValue() const override;

    // The same as StringValue.
    std::string ToString() const { return StringValue(); }

    std::vector<std::uint8_t> Data;

private:
    RemoteConfig::ValueSource source_ = RemoteConfig::ValueSource::None;
};

}  // namespace Sorvex::RemoteConfig::Model
