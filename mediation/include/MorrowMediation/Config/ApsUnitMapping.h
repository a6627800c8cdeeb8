#pragma once

#include <string>

#include "Engine/JsonUtility.h"

namespace MorrowMediation::Config {

// The APS unit passed along with an AppLovin unit.
struct ApsUnitMapping {
    std::string unit_id;
    std::string aps_unit_id;

    const std::string& UnitId() const noexcept { return unit_id; }
    const std::string& ApsUnitId() const noexcept { return aps_unit_id; }
};
SORVEX_SERIALIZABLE(ApsUnitMapping, unit_id, aps_unit_id)

}  // namespace MorrowMediation::Config
