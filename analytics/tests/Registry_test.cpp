/*
 * Checks the whole start-up path: package factories are installed in the manifest, the engine's
 * load phases run them, and the packages are then reached through the service locator. The order
 * is fixed, as the manifest has to be filled before the phases run and the phases have to run
 * before anything can be resolved. One event and one crash key are finally sent through the
 * resolved interfaces to show that they lead to working modules.
 */
#include "AnalyticsFixture.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/Settings/Injections.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Sorvex/Analysis/CrashModule.h"
#include "Sorvex/Analysis/ICrash.h"
#include "Sorvex/Core/S.h"

namespace AnalyticsTests {
namespace {

using Foundation::GameServices::GameContext;
using Foundation::GameServices::Manifest;
namespace A = Sorvex::Analysis;

using RegistryTest = AnalyticsTest;

TEST_F(RegistryTest, TheStartUpRegistersBothPackagesAndTheLocatorFindsThem) {
    Manifest::Install(
        [] {
            Foundation::Settings::Injections::Providers providers;
            // Supplies the settings provider by injection, so that the module gets its settings in
            // the load phases without the fixture's own StartModule.
            providers.AnalysisSetting = &Foundation::Settings::AnalysisSettingProvider::Register;
            Foundation::Settings::Injections::Inject(providers);
        },
        {[] { return std::make_shared<A::Module::AnalysisModule>(); }, [] { return std::make_shared<A::CrashModule>(); }});
    engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
    engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);

    const auto packages = GameContext::Packages();
    // Asserted rather than expected, because the lines below index both entries. Their order
    // follows the order of the factories given to Install.
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0]->Id(), "AnalysisModule");
    EXPECT_EQ(packages[1]->Id(), "CrashModule");
    auto* analysis = Sorvex::Core::S::Resolve<A::IAnalysis>();
    auto* crash = Sorvex::Core::S::Resolve<A::ICrash>();
    ASSERT_NE(analysis, nullptr);
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->Id(), "CrashModule");
    EXPECT_TRUE(PumpUntil([&] { return analysis->InitTask().IsCompleted(); }));
    EXPECT_EQ(analysis->InitTask().Result(), Foundation::GameServices::InitResult::Success);

    analysis->SendEvent("via_locator", false, {});
    crash->SetCrashKey("k", "v");
    // Neither call has to reach its SDK at once, so frames are pumped until each journal shows it.
    ASSERT_TRUE(PumpUntil([] { return Platform::Firebase::Crashlytics::Journal().Size() == 1; }));
    ASSERT_TRUE(PumpUntil([] { return !FirebaseEvents().empty(); }));
    EXPECT_EQ(FirebaseEventNames().back(), "via_locator");
    EXPECT_TRUE(A::ICE::UserProfile::IsNewInstallUser());
    EXPECT_EQ(A::ICE::UserProfile::GetFirstInstallVersionCode(), 10);
}

}  // namespace
}  // namespace AnalyticsTests
