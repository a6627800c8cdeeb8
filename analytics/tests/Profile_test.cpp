/*
 * Exercises the stored user profile by driving the analytics module through simulated launches at
 * shifted clock times. A test sets the fixture's version, version code or platform, restarts,
 * starts the module, and then compares the profile with the properties that reached the Firebase
 * journal. The saved profile is the state that links one run to the next, so a launch depends on
 * what the earlier ones wrote. Injected write errors serve two ends: they prove that no save was
 * tried, and they show that a failed save does not stop the module.
 */
#include <cerrno>
#include <limits>
#include <map>

#include "AnalyticsFixture.h"
#include "Engine/PlayerPrefs.h"
#include "Sorvex/Analysis/ICE/ProfileEditor.h"
#include "Foundation/Archive/Archives.h"
#include "Support/FileFaults.h"

namespace AnalyticsTests {
namespace {

using Sorvex::Analysis::ICE::ProfileEditor;
using Sorvex::Analysis::ICE::UserProfile;

class ProfileTest : public AnalyticsTest {
protected:
    // The start-up properties Firebase got in this run.
    std::map<std::string, std::string> StartupProperties() {
        std::map<std::string, std::string> out;
        // A later entry overwrites an earlier one of the same name, so the map holds the last
        // value set. A property that was never set is absent, and at() on it throws and fails the
        // test.
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("SetUserProperty"))
            out[entry.args["name"].get<std::string>()] = entry.args["value"].get<std::string>();
        return out;
    }
    // Simulates the next launch: the clock moves by hoursLater from where the last run left it, so
    // successive calls add up, and a negative value turns the clock back. The restart has to come
    // before StartModule, since the profile is updated for the new day or version during the
    // start.
    UserProfile Run(double hoursLater) {
        Restart(hoursLater);
        StartModule();
        return module().GetUserProfile();
    }
};

TEST_F(ProfileTest, FirstStartUpOfAFreshInstall) {
    const std::int64_t now = NowMs();
    auto& analysis = StartModule();
    const UserProfile profile = analysis.GetUserProfile();
    // The clock was read before the start, so the first open can only be at that moment or after
    // it.
    EXPECT_GE(profile.firstOpenTime, now);
    EXPECT_EQ(profile.firstInstallVersion, "1.0.0");
    EXPECT_EQ(profile.firstInstallVersionCode, 10);
    EXPECT_EQ(profile.activeDays, 1);
    EXPECT_EQ(profile.currentVersion, "1.0.0");
    EXPECT_EQ(profile.lastInstallVersionName, "Unknown");
    EXPECT_EQ(profile.currentVersionCode, 10);
    EXPECT_EQ(profile.lastInstallVersionCode, 0);
    EXPECT_EQ(profile.firstInstallTime, 1'600'000'000'000);
    EXPECT_TRUE(std::filesystem::exists(ProfileEditor::Preference()->FilePath()));
    const auto properties = StartupProperties();
    EXPECT_EQ(properties.at("activedays"), "1");
    EXPECT_EQ(properties.at("lib_first_open_timestamp"), std::to_string(profile.firstOpenTime));
    EXPECT_EQ(properties.at("installDays"), "0");
    EXPECT_TRUE(profile.IsNewUser());
    // A copy: changing it changes nothing kept.
    UserProfile copy = analysis.GetUserProfile();
    copy.activeDays = 99;
    EXPECT_EQ(analysis.GetUserProfile().activeDays, 1);
}

TEST_F(ProfileTest, DaysAreCountedNotStreaksAndTheSameDaySavesNothing) {
    StartModule();
    {
        Support::FileFaults::Scope faults;
        // Used as a detector: a save of the profile would hit this error and be logged under the
        // archive's name. The missing log line below therefore shows that the same-day start tried
        // no save at all.
        Support::FileFaults::FailNext(Support::FileFaults::Op::Write, EIO, 100, "analysis_user_profile");
        const UserProfile sameDay = Run(1);
        EXPECT_EQ(sameDay.activeDays, 1);
        EXPECT_FALSE(console().ContainsText(Engine::LogType::Error, "analysis_user_profile"));
    }
    EXPECT_EQ(Run(24).activeDays, 2);
    // The launches lie at 0, 1, 25 and 97 hours. The last one skips whole days and still adds just
    // one to the count, which neither goes back to 1 as a streak would nor grows by the three days
    // that passed.
    EXPECT_EQ(Run(72).activeDays, 3);
    EXPECT_EQ(StartupProperties().at("activedays"), "3");
}

// Off the phone the bridge answers version code 0, which must not count as a change at every start-up.
class EditorProfileTest : public ProfileTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so that the fixture is already on this platform when it
        // prepares the run.
        platform = Engine::RuntimePlatform::Editor;
        ProfileTest::SetUp();
    }
};

TEST_F(EditorProfileTest, TheSameDaySavesNothingOffThePhone) {
    // The comma operator starts the module first and reads the profile second; the same form is
    // used further down.
    const UserProfile first = (StartModule(), module().GetUserProfile());
    EXPECT_EQ(first.firstInstallVersionCode, 0);
    Support::FileFaults::Scope faults;
    Support::FileFaults::FailNext(Support::FileFaults::Op::Write, EIO, 100, "analysis_user_profile");
    const UserProfile sameDay = Run(1);
    // Compares the whole profile, so a change in another field than the day count would show as
    // well.
    EXPECT_EQ(sameDay, first);
    EXPECT_FALSE(console().ContainsText(Engine::LogType::Error, "analysis_user_profile"));
}

TEST_F(ProfileTest, AStoredDayCountAtTheTopOfItsRangeWrapsInsteadOfOverflowing) {
    StartModule();
    auto archive = ProfileEditor::Preference();
    // Plants the largest count in the stored profile, so that the next day's start has to add one
    // to 2147483647. The expected result is the wrapped value -2147483648.
    archive->MemoryValue()->activeDays = std::numeric_limits<std::int32_t>::max();
    Tasks::Task<bool> saved = archive->Save();
    // The save must be finished before the restart, or the next run could load the old count of 1.
    ASSERT_TRUE(PumpUntil([&] { return saved.IsCompleted(); }));
    const UserProfile nextDay = Run(24);
    EXPECT_EQ(nextDay.activeDays, std::numeric_limits<std::int32_t>::min());
    // The wrapped count is negative, and such a count is not sent as a property at all.
    EXPECT_EQ(StartupProperties().count("activedays"), 0u);
}

// The launches lie 23, 24 and -48 hours from the first open. Whole days are counted, so 23 hours
// give 0 and 24 give 1, while the negative span gives 0 and not -2.
TEST_F(ProfileTest, InstallDaysRoundDownAndAFutureFirstOpenGivesZero) {
    StartModule();
    Run(23);
    EXPECT_EQ(StartupProperties().at("installDays"), "0");
    Run(1);
    EXPECT_EQ(StartupProperties().at("installDays"), "1");
    Run(-72);  // the clock went back before the first open
    EXPECT_EQ(StartupProperties().at("installDays"), "0");
}

TEST_F(ProfileTest, AnUpdateKeepsTheFirstInstallAndRemembersThePreviousVersion) {
    version = "1.0";
    // Restarts so that the module's first start already sees "1.0", which then becomes the first
    // installed version.
    Restart();
    const UserProfile first = (StartModule(), module().GetUserProfile());
    version = "1.1";
    versionCode = 11;
    // The start finds another version than the stored one, so the stored current pair, 1.0 and 10,
    // moves to the last-install fields and 1.1 and 11 take its place. The first-install fields and
    // the first open stay untouched.
    const UserProfile updated = Run(30);
    EXPECT_EQ(updated.lastInstallVersionName, "1.0");
    EXPECT_EQ(updated.lastInstallVersionCode, 10);
    EXPECT_EQ(updated.currentVersion, "1.1");
    EXPECT_EQ(updated.currentVersionCode, 11);
    EXPECT_EQ(updated.firstInstallVersion, "1.0");
    EXPECT_EQ(updated.firstInstallVersionCode, 10);
    EXPECT_EQ(updated.firstOpenTime, first.firstOpenTime);
    EXPECT_FALSE(updated.IsNewUser());
}

TEST_F(ProfileTest, SameVersionTextWithANewCodeMarksTheUserOldForGood) {
    StartModule();
    versionCode = 11;
    const UserProfile profile = Run(1);
    // Taken after the start, so that the bridge calls made during it are left out and only those
    // of the two IsNewUser checks that follow are counted.
    const std::size_t asked = Platform::Android::JavaBridge::Journal().Count("CallStatic");
    EXPECT_FALSE(profile.IsNewUser());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ProfileEditor::KeyOldUser, 0), 1);
    EXPECT_FALSE(profile.IsNewUser());
    // The version code was asked once for the test in this process.
    EXPECT_EQ(Platform::Android::JavaBridge::Journal().Count("CallStatic"), asked + 1);
    // Code 10 equals the first installed code again, so a plain comparison would call the user
    // new. The old-user flag saved in PlayerPrefs by the earlier check is what keeps the answer at
    // false.
    versionCode = 10;
    EXPECT_FALSE(Run(1).IsNewUser());
}

TEST_F(ProfileTest, AFailedSaveIsLoggedAndTheRunGoesOnWithTheProfileInMemory) {
    Support::FileFaults::Scope faults;
    // The disk-full error is armed before the module starts, because the very first start already
    // saves the new profile.
    Support::FileFaults::FailNext(Support::FileFaults::Op::Write, ENOSPC, 1000, "analysis_user_profile");
    auto& analysis = StartModule();
    EXPECT_EQ(analysis.CurrentStatus(), Foundation::GameServices::Status::Initialized);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "[AnalysisModule] 用户档案 analysis_user_profile 保存失败"));
    EXPECT_EQ(analysis.GetUserProfile().activeDays, 1);
    analysis.SendEvent("after_failure", false, {});
    EXPECT_EQ(FirebaseEventNames().back(), "after_failure");
    EXPECT_EQ(StartupProperties().at("activedays"), "1");
}

}  // namespace
}  // namespace AnalyticsTests

namespace AnalyticsTests {
namespace {

// Serves only as a record type that differs from the user profile, to occupy the profile's archive
// name.
struct OtherRecord {
    int x = 0;
};
SORVEX_SERIALIZABLE(OtherRecord, x)

using ProfileOpenTest = AnalyticsTest;

TEST_F(ProfileOpenTest, AnArchiveThatCannotBeOpenedLeavesTheProfileInMemory) {
    // The name is taken by an archive of another type: opening the profile fails.
    (void)Foundation::Archive::Archives::GetArchive<Foundation::Archive::IJsonArchive<OtherRecord>>(
        ProfileEditor::ArchiveName);
    auto& analysis = StartModule();
    EXPECT_EQ(analysis.CurrentStatus(), Foundation::GameServices::Status::Initialized);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "用户档案 analysis_user_profile 无法打开"));
    EXPECT_EQ(analysis.GetUserProfile().activeDays, 1);
    // Preference gives null while the name is held by another type, so code that uses it has to
    // allow for that; the profile itself is still served from memory.
    EXPECT_EQ(ProfileEditor::Preference(), nullptr);
    analysis.SendEvent("still_sent", false, {});
    EXPECT_EQ(FirebaseEventNames().back(), "still_sent");
}

}  // namespace
}  // namespace AnalyticsTests
