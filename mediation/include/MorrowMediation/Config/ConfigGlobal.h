#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Config/ApsUnitMapping.h"
#include "MorrowMediation/Config/CsIdValue.h"
#include "MorrowMediation/Config/SwitchState.h"

namespace MorrowMediation::Config {

// The configuration's global switches and tables.
struct ConfigGlobal {
    std::vector<CsIdValue> cs_id_value;
    std::vector<ApsUnitMapping> applovin_2_aps_mapping;
    std::string adx_switch;

    const std::vector<CsIdValue>& CsIdValues() const noexcept { return cs_id_value; }
    const std::vector<ApsUnitMapping>& ApsMappings() const noexcept { return applovin_2_aps_mapping; }
    // "on" ON, "off" OFF (case-sensitive), anything else NONE.
    SwitchState AdxSwitch() const noexcept;
    // Stores the member's name in capitals.
    void SetAdxSwitch(SwitchState state);
};
SORVEX_SERIALIZABLE(ConfigGlobal, cs_id_value, applovin_2_aps_mapping, adx_switch)

}  // namespace MorrowMediation::Config
