#pragma once

#include <memory>

#include "Foundation/Archive/IJsonArchive.h"
#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/ICE/UserProfile.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::ICE {

// The one user profile: opened and brought up to date at each start-up of the analysis package.
// Main thread.
class ProfileEditor {
public:
    static constexpr const char* ArchiveName = "analysis_user_profile";
    static constexpr const char* KeyOldUser = "keyUser";

    // Opens the archive in the background and updates the profile (saved when anything changed). An
    // archive that cannot be opened, or a save that fails, is logged at Error: the start-up goes on
    // with the profile in memory (a new one when none could be read).
    static Tasks::Task<> Initialize(Foundation::GameServices::ILogger* logger = nullptr);

    // A deep copy of the profile (a new profile before Initialize).
    static UserProfile GetProfile();
    // The profile the time windows read (first open, first install), without a copy.
    static const UserProfile& CurrentProfile();
    // The profile's first-open time (0 before Initialize); any thread.
    static std::int64_t FirstOpenTime();
    // Whether a profile is held (the archive, or the in-memory stand-in after a failure).
    static bool HasProfile();

    static bool IsNewUser(const UserProfile& profile);

    static std::shared_ptr<Foundation::Archive::IJsonArchive<UserProfile>> Preference();

    static void ResetForTests();
};

// Days since 1970-01-01 UTC.
class DateTimes {
public:
    static std::int64_t GetNowDays();
};

}  // namespace Sorvex::Analysis::ICE
