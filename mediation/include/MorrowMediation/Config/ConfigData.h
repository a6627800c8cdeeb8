/*
 * Bundles a configuration document's placements and global switches into one value, which
 * ConfigResponse carries as its optional data.
 */
#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Config/ConfigGlobal.h"
#include "MorrowMediation/Config/UnitGroupConfig.h"

namespace MorrowMediation::Config {

// The configuration: the placements with their units and the global switches.
struct ConfigData {
    std::string app_id;
    std::vector<UnitGroupConfig> controller;
    ConfigGlobal config_global;
    std::string ip_country;

    // The accessors return references into this object, so a caller that may outlive it has to
    // copy.
    const std::string& AppId() const noexcept { return app_id; }
    const std::vector<UnitGroupConfig>& Controller() const noexcept { return controller; }
    const ConfigGlobal& Global() const noexcept { return config_global; }
    const std::string& IpCountry() const noexcept { return ip_country; }
};
// A new field has to be listed here too, or it is not serialized.
SORVEX_SERIALIZABLE(ConfigData, app_id, controller, config_global, ip_country)

}  // namespace MorrowMediation::Config
