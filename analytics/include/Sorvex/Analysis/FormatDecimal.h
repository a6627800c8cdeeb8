#pragma once

#include <optional>
#include <string>

namespace Sorvex::Analysis {

// A number already written in fixed-point notation with a chosen count of decimals (invariant culture:
// 1.5 with 2 decimals is "1.50"). A default-constructed one holds no text.
struct FormatDecimal {
    std::optional<std::string> Text;

    FormatDecimal() = default;
    FormatDecimal(double value, int decimals);
    FormatDecimal(float value, int decimals);

    std::string ToString() const { return Text.value_or(std::string()); }
};

struct FormatDecimalExtension {
    static FormatDecimal ToFormatDecimal(double value, int decimals) { return FormatDecimal(value, decimals); }
    static FormatDecimal ToFormatDecimal(float value, int decimals) { return FormatDecimal(value, decimals); }
};

}  // namespace Sorvex::Analysis
