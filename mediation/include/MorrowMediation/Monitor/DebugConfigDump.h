#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Config/ConfigResponse.h"
#include "MorrowMediation/Monitor/AdMonitorMode.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Monitor {

// The configurations the engine can see; a file that is missing or empty stays at its defaults.
struct DebugAdConfig {
    Config::ConfigResponse default_;
    Config::ConfigResponse cached;
    Config::ConfigResponse monitor;
    std::string monitor_file_path;
};
SORVEX_SERIALIZABLE(DebugAdConfig, default_, cached, monitor, monitor_file_path)

struct DebugConfigDumpData {
    bool log_on = false;
    std::string ads_app_id;
    std::int32_t ad_monitor_mode = 0;
    std::int32_t version_code = 0;
    std::string version_name;
    DebugAdConfig ad_config;
};
SORVEX_SERIALIZABLE(DebugConfigDumpData, log_on, ads_app_id, ad_monitor_mode, version_code, version_name, ad_config)

// The developer's view of the engine's configuration state, and the monitor configuration file.
class DebugConfigDump {
public:
    // The mediation log's lines are on for the rest of the process.
    static void EnableLog();
    static void SetMonitorMode(AdMonitorMode mode);
    // The dump's JSON text: the default resource, the cache and the monitor file, each parsed. Main
    // thread.
    static std::string Dump();
    static DebugConfigDumpData Collect();
    // The monitor file parsed; nothing when it is missing or empty.
    static std::optional<Config::ConfigResponse> ReadMonitorFile();
    // The monitor file's whole text, read on the default executor; nothing at once when it is missing.
    static Tasks::Task<std::optional<std::string>> ReadMonitorTextAsync();
};

}  // namespace MorrowMediation::Monitor
