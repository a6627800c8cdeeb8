/*
 * Keeps the user's profile current at start-up and hands it to the code that reports it.
 * Initialize opens the archive, makes a profile if there is none, lets Update apply the facts of
 * this run and saves when something changed. The readers share that one state, so they have real
 * data to return after Initialize has run. The first open time is published separately through an
 * atomic, because the rest of the state has no locking.
 */
#include "Sorvex/Analysis/ICE/ProfileEditor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"
#include "Foundation/Archive/Archives.h"
#include "ProcessReset.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/ICE/IncidentalCoreEventClient.h"
#include "Sorvex/Analysis/ICondition.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis::ICE {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;
using Foundation::GameServices::ILogger;
using Foundation::GameServices::LogLevel;

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// Main thread only, like the archive.
struct ProfileState {
    // Initialize leaves exactly one of archive and fallback set; before it, and after
    // ResetForTests, both are empty.
    std::shared_ptr<IJsonArchive<UserProfile>> archive;
    // The profile in memory when the archive could not be opened.
    std::optional<UserProfile> fallback;
    // A copy other threads may read.
    std::atomic<std::int64_t> firstOpenTime{0};
};

ProfileState& State() {
    static ProfileState state;
    static std::once_flag resetOnce;
    // The hook comes back into State() through ResetForTests, so the static state has to be built
    // before it is registered.
    detail::RegisterResetOnce(resetOnce, [] { ProfileEditor::ResetForTests(); });
    return state;
}

void LogError(ILogger* logger, const std::string& text) {
    if (logger != nullptr) {
        logger->Log(text, LogLevel::Error);
    } else {
        Engine::Debug::LogError(text);
    }
}

std::int64_t Now() {
    return ::Sorvex::Core::Utils::TimeUtil::TimeMilliseconds();
}

// C++ division drops the fraction towards zero; this rounds down when the signs differ. For a = -1
// and b = 86'400'000 the quotient is 0 with a remainder, so the result is -1 and the moment before
// day 0 falls in day -1. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Applies one start-up's facts; true when anything changed.
bool Update(UserProfile& profile) {
    bool changed = false;
    const std::string version = Engine::Application::version();
    const std::int32_t versionCode = Utils::AndroidCallBridge::GetAndroidVersionCode();
    if (profile.firstOpenTime <= 0) {
        profile.firstOpenTime = Now();
        changed = true;
    }
    // Stored even when the profile did not change, since the atomic starts at 0 in a new process
    // while the profile's value comes from the file.
    State().firstOpenTime.store(profile.firstOpenTime, std::memory_order_release);
    if (!profile.firstInstallVersion || profile.firstInstallVersion->empty()) {
        profile.firstInstallVersion = version;
        changed = true;
    }
    // Only a value that differs is a change: off the phone the version code stays 0, which must not
    // rewrite the file at every start-up.
    if (profile.firstInstallVersionCode <= 0 && profile.firstInstallVersionCode != versionCode) {
        profile.firstInstallVersionCode = versionCode;
        changed = true;
    }
    // Asked again at later starts until a positive time is stored; an answer equal to the stored
    // value does not count as a change.
    if (profile.firstInstallTime <= 0) {
        const std::int64_t installed = Utils::AndroidCallBridge::GetFirstInstallTime();
        if (installed != profile.firstInstallTime) {
            profile.firstInstallTime = installed;
            changed = true;
        }
    }
    const std::int64_t today = DateTimes::GetNowDays();
    // Counts days with a start, not days in a row: starts on days 19723, 19723 and 19725 give 1, 1
    // and 2. A day earlier than the stored one, after the clock was set back, also differs and is
    // counted.
    if (!(profile.lastActiveDays > 0 && profile.lastActiveDays == today)) {
        // The count comes from a file: at the top of its range it wraps, as the stored int always did.
        profile.activeDays =
            profile.lastActiveDays <= 0
                ? 1
                : static_cast<std::int32_t>(static_cast<std::uint32_t>(profile.activeDays) + 1u);
        profile.lastActiveDays = today;
        changed = true;
    }
    // The old version has to be kept before it is overwritten. Going from 1.0.0 to 1.1.0 leaves
    // 1.0.0 as the last version; a profile with no current version yet gets "Unknown".
    if (profile.currentVersion != version) {
        profile.lastInstallVersionName = profile.currentVersion.value_or("Unknown");
        profile.currentVersion = version;
        changed = true;
    }
    if (versionCode != profile.currentVersionCode) {
        profile.lastInstallVersionCode = profile.currentVersionCode;
        profile.currentVersionCode = versionCode;
        changed = true;
    }
    return changed;
}

}  // namespace

std::int64_t DateTimes::GetNowDays() {
    return FloorDiv(Now(), kDayMs);
}

// Fills in just the first open time and version. The day count, version codes and install time
// come from Update, so a profile that has not been through it still has their defaults.
UserProfile UserProfile::New() {
    UserProfile profile;
    profile.firstOpenTime = Now();
    profile.firstInstallVersion = Engine::Application::version();
    return profile;
}

bool UserProfile::IsNewUser() const {
    return ProfileEditor::IsNewUser(*this);
}

// Prefers the profile of the registered IAnalysis and reads the editor's own when none is
// registered.
bool UserProfile::IsNewInstallUser() {
    if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) return analysis->GetUserProfile().IsNewUser();
    return ProfileEditor::GetProfile().IsNewUser();
}

std::int32_t UserProfile::GetFirstInstallVersionCode() {
    if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) return analysis->GetUserProfile().firstInstallVersionCode;
    return ProfileEditor::GetProfile().firstInstallVersionCode;
}

std::string UserProfile::ToString() const {
    return "activeDays: " + std::to_string(activeDays) + ", lastActiveDays: " + std::to_string(lastActiveDays) +
           ", firstOpenTime: " + std::to_string(firstOpenTime) + "," + " firstInstallVersion: " +
           firstInstallVersion.value_or("") + ", firstInstallVersionCode:" + " " +
           std::to_string(firstInstallVersionCode) + ", firstInstallTime: " + std::to_string(firstInstallTime);
}

// Failures to open or save are logged and not passed on, so awaiting this does not throw for them.
// The exceptions are kept in variables so that a throw and a plain null or false result share one
// handling path.
Tasks::Task<> ProfileEditor::Initialize(ILogger* logger) {
    ProfileState& state = State();
    std::shared_ptr<IJsonArchive<UserProfile>> archive;
    std::exception_ptr openError;
    try {
        archive = co_await Archives::GetJsonArchiveAsync<UserProfile>(ArchiveName);
    } catch (...) {
        openError = std::current_exception();
    }
    if (openError || !archive) {
        // Without the file the run still counts: a profile in memory serves the windows and properties.
        LogError(logger, std::string("用户档案 ") + ArchiveName + " 无法打开，使用内存中的档案: " +
                             (openError ? Tasks::DescribeException(openError) : std::string("null")));
        state.archive.reset();
        state.fallback = UserProfile::New();
        Update(*state.fallback);
        co_return;
    }
    state.archive = archive;
    state.fallback.reset();
    // A reference into the archive, not a copy: the edits below must land in the archive's own
    // value for Save to write them.
    std::optional<UserProfile>& value = archive->MemoryValue();
    bool changed = false;
    if (!value) {
        value = UserProfile::New();
        changed = true;
    }
    // Update stands on the left so that it runs even when changed is already true; with the
    // operands swapped, a new profile would skip it and get no day count or version.
    changed = Update(*value) || changed;
    if (!changed) co_return;
    bool saved = false;
    std::exception_ptr saveError;
    try {
        saved = co_await archive->Save();
    } catch (...) {
        saveError = std::current_exception();
    }
    // False covers both a refused save and a throw. The archive stays in place with the updated
    // value in memory, so CurrentProfile still sees this run's facts.
    if (!saved) {
        LogError(logger, std::string("用户档案 ") + ArchiveName + " 保存失败，本次启动使用内存中的档案" +
                             (saveError ? ": " + Tasks::DescribeException(saveError) : std::string()));
    }
}

// Returns a reference into the shared state, so it must not be held across Initialize or
// ResetForTests, which replace what it points to. With no profile at all it refers to an empty
// one.
const UserProfile& ProfileEditor::CurrentProfile() {
    ProfileState& state = State();
    if (state.archive && state.archive->MemoryValue()) return *state.archive->MemoryValue();
    if (state.fallback) return *state.fallback;
    static const UserProfile none{};
    return none;
}

// Returns a copy, preferring the archive's Value() to its value in memory. With nothing to read it
// makes a new profile that is not stored, so two such calls can give different first open times.
UserProfile ProfileEditor::GetProfile() {
    ProfileState& state = State();
    if (state.archive) {
        if (std::optional<UserProfile> saved = state.archive->Value()) return *saved;
        if (state.archive->MemoryValue()) return *state.archive->MemoryValue();
    }
    if (state.fallback) return *state.fallback;
    return UserProfile::New();
}

// The acquire load pairs with the release store in Update. The result is 0 until Update has run,
// so callers must treat 0 as not known yet.
std::int64_t ProfileEditor::FirstOpenTime() {
    return State().firstOpenTime.load(std::memory_order_acquire);
}

bool ProfileEditor::HasProfile() {
    ProfileState& state = State();
    return (state.archive && state.archive->MemoryValue()) || state.fallback;
}

// Not a pure query: once the bridge says the user is not new, the answer is saved in PlayerPrefs
// and later calls stop at the first check. A differing version also gives false, but without
// saving the mark.
bool ProfileEditor::IsNewUser(const UserProfile& profile) {
    if (Engine::PlayerPrefs::GetInt(KeyOldUser, 0) == 1) return false;
    if (profile.firstInstallVersion != Engine::Application::version()) return false;
    if (!Utils::AndroidCallBridge::IsNewUser(profile)) {
        Engine::PlayerPrefs::SetInt(KeyOldUser, 1);
        Engine::PlayerPrefs::Save();
    }
    return Engine::PlayerPrefs::GetInt(KeyOldUser, 0) != 1;
}

// Null before Initialize and when the archive could not be opened.
std::shared_ptr<IJsonArchive<UserProfile>> ProfileEditor::Preference() {
    return State().archive;
}

void ProfileEditor::ResetForTests() {
    ProfileState& state = State();
    state.archive.reset();
    state.fallback.reset();
    state.firstOpenTime.store(0, std::memory_order_release);
}

// Does nothing until Initialize has produced a profile, so it has to be called after it.
void IncidentalCoreEventClient::StartAnalysis(ICondition& analysis) {
    if (!ProfileEditor::HasProfile()) return;
    const UserProfile& profile = ProfileEditor::CurrentProfile();
    const std::int32_t activeDays = profile.activeDays;
    const std::int64_t firstOpenTime = profile.firstOpenTime;
    if (activeDays > 0) analysis.SetUserProperty("activedays", std::to_string(activeDays));
    analysis.SetUserProperty("lib_first_open_timestamp", std::to_string(firstOpenTime));
    // A clock set back before the first open would give a negative span; it is held at 0. The
    // division keeps full days: 36 hours is 129'600'000 ms and reports 1.
    const std::int64_t elapsed = std::max<std::int64_t>(Now() - firstOpenTime, 0);
    analysis.SetUserProperty("installDays", std::to_string(elapsed / kDayMs));
}

}  // namespace Sorvex::Analysis::ICE
