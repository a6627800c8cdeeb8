/*
 * Tests the static core helper: the check for inner builds, its logger and its module lookup. Each
 * test starts its own engine first, since the identifier and the console come from it. The logger
 * takes its mask when it is first used, so the order of logging and registering settings decides
 * what is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "PackagesTestKit.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Setting/CoreSetting.h"

namespace packages_test {
namespace {

using Sorvex::Core::S;
using Sorvex::Core::Setting::CoreSetting;

class SCoreTest : public PackagesTest {};

TEST_F(SCoreTest, InnerDebugIsAPlainSuffixTestOfTheIdentifier) {
    const std::pair<const char*, bool> cases[] = {{"com.sorvex.game.inner", true},
                                                  {"com.sorvex.inner.game", false},
                                                  {"com.sorvex.winner", true},
                                                  {"com.sorvex.game", false}};
    for (const auto& [identifier, inner] : cases) {
        StartEngine(false, identifier);
        // No dot is required before the suffix, so "winner" counts as inner, while "inner" in the
        // middle does not.
        EXPECT_EQ(S::IsInnerDebug(), inner) << identifier;
        engine_.reset();
    }
}

TEST_F(SCoreTest, TheCoreLoggerDropsDebugWithDefaultSettingsAndKeepsItsMask) {
    StartEngine();
    // This first call makes the logger, with the default mask -2 that leaves Debug out. The
    // settings registered afterwards no longer affect it.
    S::Log("hidden", LogLevel::Debug);
    S::Log("shown", LogLevel::Info);
    auto settings = std::make_shared<CoreSetting>();
    settings->LogLevel = LogLevel::All;
    SettingStore::RegisterSettings(settings);
    console().Clear();
    S::Log("still hidden", LogLevel::Debug);  // read once, when the logger was made

    EXPECT_EQ(Lines(), std::vector<Line>{});
    EXPECT_TRUE(S::Logger().LogLevel() == Mask(-2));
}

TEST_F(SCoreTest, WritesUnderItsOwnTag) {
    StartEngine();
    S::Log("shown", LogLevel::Info);
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[S_CORE] shown")}));
}

class ICounter {
public:
    virtual ~ICounter() = default;
};
// Has two bases, so the ICounter part may lie at another address than the module; the expected
// pointer is therefore cast explicitly.
class CounterModule final : public FakeModule, public ICounter {
public:
    using FakeModule::FakeModule;
};

TEST_F(SCoreTest, ResolveIsTheRegistrysResolve) {
    StartEngine();
    MainThreadSyncContext::Install();
    FakeConfig config;
    config.id = "Counter";
    auto module = std::make_shared<CounterModule>(config);
    GameContext::RegisterPackage(module);
    EXPECT_EQ(S::Resolve<ICounter>(), static_cast<ICounter*>(module.get()));
    // Nothing in the test initialises the module by hand; resolving it did.
    EXPECT_EQ(module->CurrentStatus(), Status::Initialized);
}

}  // namespace
}  // namespace packages_test
