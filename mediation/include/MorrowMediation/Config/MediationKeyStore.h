#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MorrowMediation::Config {

// The engine's values kept across launches, with their keys and defaults. Main thread.
class MediationKeyStore {
public:
    static constexpr const char* FirstOpenKey = "first_open";
    static constexpr const char* FirstOpenTimeKey = "first_open_time";
    static constexpr const char* AdConfigKey = "ad_config";
    static constexpr const char* CsLevelPrefix = "cs_level_";
    static constexpr const char* PreferFlagPrefix = "prefer_flag_";
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* AttStatusReportedKey = "lib_orin_att_status_reported";
    static constexpr const char* MonitorModeKey = "lib_m_debugger_ad_monitor";

    static void SetFirstOpenDone();
    // True until SetFirstOpenDone.
    static bool IsFirstOpen();
    static void SetFirstOpenTime(std::int64_t millis);
    // -1 until set.
    static std::int64_t GetFirstOpenTime();
    static void SetAdConfigReported();
    static bool IsAdConfigReported();
    // The ad monitor mode, in the engine's player preferences; kept only in a debug package on
    // Android (elsewhere a save does nothing and a load gives 0).
    static void SaveMonitorMode(std::int32_t mode);
    static std::int32_t LoadMonitorMode();
    static void SetCsLevel(std::string_view levelKey, std::int32_t level);
    // -1 when never stored.
    static std::int32_t GetCsLevel(std::string_view levelKey);
    static void SetPreferFlag(std::string_view levelKey, std::string_view flag);
    // "" when never stored.
    static std::string GetPreferFlag(std::string_view levelKey);
    static std::string GetPurposeConsents();
    static void SetAttStatusReported(bool reported);
    static bool IsAttStatusReported();
};

}  // namespace MorrowMediation::Config
