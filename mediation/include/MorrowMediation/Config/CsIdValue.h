#pragma once

#include <string>

#include "Engine/JsonUtility.h"

namespace MorrowMediation::Config {

// The price of one network unit for the cs level logic.
struct CsIdValue {
    std::string id;
    std::string value;

    const std::string& Id() const noexcept { return id; }
    // The decimal number, read the same on every device (invariant); -1 when missing or not a number.
    double Value() const;
};
SORVEX_SERIALIZABLE(CsIdValue, id, value)

}  // namespace MorrowMediation::Config
