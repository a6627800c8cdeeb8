#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/JsonUtility.h"

namespace Sorvex::Analysis::ICE {

// The persisted profile of this install (JSON object archive "analysis_user_profile").
struct UserProfile {
    // Distinct UTC days with a start-up.
    std::int32_t activeDays = -1;
    // UTC day number of the last counted day.
    std::int64_t lastActiveDays = -1;
    // Milliseconds since the epoch of the first start-up.
    std::int64_t firstOpenTime = 0;
    std::optional<std::string> firstInstallVersion;
    std::int32_t firstInstallVersionCode = -1;
    std::int32_t lastInstallVersionCode = -1;
    std::optional<std::string> lastInstallVersionName;
    // The phone's first-install time of the app, milliseconds since the epoch.
    std::int64_t firstInstallTime = 0;
    std::optional<std::string> currentVersion = std::string("Unknown");
    std::int32_t currentVersionCode = 0;

    // A new profile as the first start-up makes it: first open now, the app's version text.
    static UserProfile New();

    // Not new when "keyUser" is 1, when the first-install version is not the running one, or when the
    // phone's first-install version code is not the running one (which marks "keyUser" = 1).
    bool IsNewUser() const;
    // IsNewUser of the profile of the analysis package found in the service locator.
    static bool IsNewInstallUser();
    static std::int32_t GetFirstInstallVersionCode();

    std::string ToString() const;
    bool operator==(const UserProfile&) const = default;
};

SORVEX_SERIALIZABLE(UserProfile, activeDays, lastActiveDays, firstOpenTime, firstInstallVersion,
                    firstInstallVersionCode, lastInstallVersionCode, lastInstallVersionName, firstInstallTime,
                    currentVersion, currentVersionCode)

}  // namespace Sorvex::Analysis::ICE
