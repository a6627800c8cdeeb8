/*
 * Checks the GameContext registry: what registering, resolving and initialising packages do before
 * and after automatic initialisation, and how an application context receives its startup
 * arguments and later events. The main fixture stops once the main thread is installed, so a test
 * decides itself when initialisation happens. Fake packages expose their status and a count of
 * init calls, which shows repeated or absent initialisation. A module and an extension implement
 * the same interface, so one lookup can have two candidates. Another fixture covers the hooks used
 * outside play mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/GameServiceSettings.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "PackagesTestKit.h"
#include "Tasks/ThreadId.h"

namespace packages_test {
namespace {

// Has no tie to the package types, so a lookup by it must go by what a registered object
// implements. The first word of the greeting tells which kind answered.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// IGreeter is a second base, whose address may differ from that of the object. That is why the
// tests compare with static_cast<IGreeter*> and not with the module pointer.
class GreeterModule final : public FakeModule, public IGreeter {
public:
    using FakeModule::FakeModule;
    // Dereferences the id, so a greeter needs a configuration with an id, as Named gives it.
    std::string Greet() const override { return "module " + *Id(); }
};

class GreeterExtension final : public FakeExtension, public IGreeter {
public:
    using FakeExtension::FakeExtension;
    std::string Greet() const override { return "extension " + *Id(); }
};

PACKAGES_TEST_MODULE(Basic);

// Sets the id alone; the other fields keep the defaults of FakeConfig.
FakeConfig Named(std::string id) {
    FakeConfig config;
    config.id = std::move(id);
    return config;
}

// packageId names the package the extension belongs to. The tests pass "Somebody", which they
// never register, so no owner is there to start it.
FakeConfig Extending(std::string id, std::string packageId) {
    FakeConfig config = Named(std::move(id));
    config.packageId = std::move(packageId);
    return config;
}

// The registry on its own, between the two stages: main thread installed, nothing initialised yet.
class GameContextTest : public PackagesTest {
protected:
    void SetUp() override {
        StartEngine();
        MainThreadSyncContext::Install();
    }
};

TEST_F(GameContextTest, ResolveBeforeStageTwoInitialisesAndStageTwoDoesNotRepeatIt) {
    auto greeter = std::make_shared<GreeterModule>(Named("Greeter"));
    GameContext::RegisterPackage(greeter);

    IGreeter* found = GameContext::Resolve<IGreeter>();
    ASSERT_EQ(found, static_cast<IGreeter*>(greeter.get()));
    EXPECT_EQ(greeter->CurrentStatus(), Status::Initialized);
    // This second lookup and the automatic initialisation after it could each start the module
    // again; the count of 1 below rules out both.
    GameContext::Resolve<IGreeter>();
    GameContext::InitializeAutomatically();

    EXPECT_EQ(greeter->initCalls, 1);
}

TEST_F(GameContextTest, ResolveBeforeStageTwoRespectsAutoInitAndLeavesForeignExtensionsAlone) {
    FakeConfig off = Named("Greeter");
    off.autoInit = false;
    auto module = std::make_shared<GreeterModule>(off);
    GameContext::RegisterPackage(module);
    // Cleared after the registration, so the comparison below covers only what Resolve prints.
    console().Clear();

    // Being switched off for automatic start does not hide a package: it is returned, left Idle,
    // and one warning is printed.
    EXPECT_EQ(GameContext::Resolve<IGreeter>(), static_cast<IGreeter*>(module.get()));
    EXPECT_EQ(module->CurrentStatus(), Status::Idle);
    EXPECT_EQ(Lines(), (std::vector<Line>{Warning("[Game-Services] [GreeterModule] 未开启自动初始化. ")}));

    // An extension of another package is found but only that package may start it.
    auto extension = std::make_shared<GreeterExtension>(Extending("Helper", "Somebody"));
    GameContext::RegisterPackage(extension);
    EXPECT_EQ(GameContext::Resolve<GreeterExtension>(), extension.get());
    EXPECT_EQ(extension->CurrentStatus(), Status::Idle);
    EXPECT_EQ(extension->initCalls, 0);
}

TEST_F(GameContextTest, ResolvePrefersAPackageOverAnExtension) {
    auto extension = std::make_shared<GreeterExtension>(Extending("Helper", "Somebody"));
    auto module = std::make_shared<GreeterModule>(Named("Greeter"));
    // The extension goes in first, so the module's preference cannot come from registration order.
    GameContext::RegisterPackage(extension);
    GameContext::RegisterPackage(module);

    ASSERT_NE(GameContext::Resolve<IGreeter>(), nullptr);
    EXPECT_EQ(GameContext::Resolve<IGreeter>()->Greet(), "module Greeter");
}

TEST_F(GameContextTest, ResolveCachesHitsButNotMisses) {
    // Nothing is registered yet: a miss answers null and does not throw.
    EXPECT_EQ(GameContext::Resolve<IGreeter>(), nullptr);

    // The miss was not kept: a later registration is found.
    auto extension = std::make_shared<GreeterExtension>(Extending("Helper", "Somebody"));
    GameContext::RegisterPackage(extension);
    ASSERT_NE(GameContext::Resolve<IGreeter>(), nullptr);
    EXPECT_EQ(GameContext::Resolve<IGreeter>()->Greet(), "extension Helper");

    // The hit was kept: a fresh walk would now prefer the package, the cache still answers the extension.
    GameContext::RegisterPackage(std::make_shared<GreeterModule>(Named("Greeter")));
    EXPECT_EQ(GameContext::Resolve<IGreeter>()->Greet(), "extension Helper");
    // JustResolveAPI gives the same cached answer and not a fresh search.
    EXPECT_EQ(GameContext::JustResolveAPI<IGreeter>()->Greet(), "extension Helper");
}

TEST_F(GameContextTest, ReplacingAPackageUnderItsIdAlsoReplacesTheCachedAnswer) {
    auto first = std::make_shared<GreeterModule>(Named("Greeter"));
    GameContext::RegisterPackage(first);
    IGreeter* before = GameContext::Resolve<IGreeter>();
    ASSERT_EQ(before, static_cast<IGreeter*>(first.get()));

    GameContext::RegisterPackage(std::make_shared<GreeterModule>(Named("Greeter")));
    // Drops the test's own reference. If nothing else held the first module, the call through the
    // earlier pointer at the end would use a destroyed object.
    first.reset();

    IGreeter* after = GameContext::Resolve<IGreeter>();
    ASSERT_NE(after, nullptr);
    // The comparison of addresses is meaningful because the first module is still alive, so its
    // storage cannot have been reused for the second.
    EXPECT_NE(after, before);
    // The same id replaces the entry and does not add a second one.
    EXPECT_EQ(GameContext::Packages().size(), 1u);
    // The replaced package stays alive for whoever resolved it earlier.
    EXPECT_EQ(before->Greet(), "module Greeter");
}

TEST_F(GameContextTest, AfterStageTwoResolveOnlyLooksUp) {
    // Automatic initialisation has already run when the package arrives, so Resolve finds it but
    // leaves it Idle.
    GameContext::InitializeAutomatically();
    auto late = std::make_shared<GreeterModule>(Named("Greeter"));
    GameContext::RegisterPackage(late);

    EXPECT_EQ(GameContext::Resolve<IGreeter>(), static_cast<IGreeter*>(late.get()));
    EXPECT_EQ(late->CurrentStatus(), Status::Idle);
}

TEST_F(GameContextTest, InitAutoOffTheMainThreadIsRefusedWithThatThreadsId) {
    auto package = std::make_shared<Basic>(Named("Basic"));
    GameContext::RegisterPackage(package);
    console().Clear();

    int workerId = 0;
    std::thread worker([&] {
        // Taken on the worker, since the message must name the thread that called and not the main
        // one. It is read only after the join.
        workerId = Tasks::ManagedThreadId();
        GameContext::InitAuto(package.get());
    });
    worker.join();

    EXPECT_EQ(package->CurrentStatus(), Status::Idle);
    // The refusal is a console line, not an exception; one leaving the worker's function would end
    // the process.
    EXPECT_EQ(Lines(),
              (std::vector<Line>{Failure(
                  "[Game-Services] [Basic] 未在主线程初始化或当前调用时机早于BeforeSplashScreen.当前线程Id:" +
                  std::to_string(workerId) + ". ")}));
}

TEST_F(GameContextTest, InitializeWalksThePackagesOnce) {
    auto package = std::make_shared<Basic>(Named("Basic"));
    GameContext::RegisterPackage(package);
    GameContext::Initialize();
    GameContext::Initialize();
    // Third request after two explicit ones: the automatic stage respects a walk that was already
    // made.
    GameContext::InitializeAutomatically();

    EXPECT_TRUE(GameContext::IsInitialized());
    EXPECT_EQ(package->initCalls, 1);
}

TEST_F(GameContextTest, RegisteringNothingOrAPackageWithoutIdIsHandled) {
    // A null package is ignored, while one without an id throws. In both cases the registry stays
    // empty.
    GameContext::RegisterPackage(nullptr);
    EXPECT_TRUE(GameContext::Packages().empty());
    EXPECT_THROW(GameContext::RegisterPackage(std::make_shared<Basic>()), std::invalid_argument);
    EXPECT_TRUE(GameContext::Packages().empty());
}

// Keeps the lifecycle events in one list, so their order across pause, focus and shutdown can be
// compared, not just their number.
class RecordingApp final : public IAppContext {
public:
    void OnCreate(const AppConfig& config) override { created.push_back(config.ConfigData()); }
    void OnPaused() override { events.push_back("paused"); }
    void OnFocusChanged(bool hasFocus) override { events.push_back(hasFocus ? "focus" : "blur"); }
    void OnResumed() override { events.push_back("resumed"); }
    void OnDestroy() override { events.push_back("destroy"); }

    std::vector<std::map<std::string, std::string>> created;
    std::vector<std::string> events;
};

TEST_F(GameContextTest, RunApplicationHandsOverTheStartupArgumentsAndTheRelayedEvents) {
    auto settings = std::make_shared<GameServiceSettings>();
    // Registered before RunApplication, which hands the arguments on. "-env test -debug 1" becomes
    // env = test and debug = 1: the dash is dropped and the next word is the value. The map sorts
    // its keys, so the order in the string does not matter.
    settings->StartupArguments = "-env test -debug 1";
    SettingStore::RegisterSettings(settings);
    auto app = std::make_shared<RecordingApp>();

    GameContext::RunApplication(app);
    EXPECT_EQ(GameContext::Context(), app.get());
    ASSERT_EQ(app->created.size(), 1u);
    EXPECT_EQ(app->created[0], (std::map<std::string, std::string>{{"debug", "1"}, {"env", "test"}}));

    engine().Step();
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().SetFocus(false);
    engine().Quit();
    // No "focus" entry is expected, as focus is lost and never regained; the plain step adds
    // nothing.
    EXPECT_EQ(app->events, (std::vector<std::string>{"paused", "resumed", "blur", "destroy"}));
}

TEST_F(GameContextTest, NoApplicationContextIsRecordedAndNothingElse) {
    GameContext::RunApplication(nullptr);
    // Null is accepted as a context, and no call is made on it.
    EXPECT_EQ(GameContext::Context(), nullptr);
}

// Uses the set-up of PackagesTest unchanged; its test then puts an editor engine that is not
// playing in place of the first one.
class EditorToolingTest : public PackagesTest {};

TEST_F(EditorToolingTest, OutsidePlayModeTheEditorHooksTakeOverUntilStageOneClearsThem) {
    Engine::EngineOptions options;
    options.isEditor = true;
    options.isPlaying = false;
    options.persistentDataPath = folder_.path() / "editor";
    engine_ = std::make_unique<Engine::GameEngine>(options);
    // Installed again, for the engine just built.
    MainThreadSyncContext::Install();

    std::vector<std::string> injected;
    int applications = 0;
    // Both hooks capture locals by reference, so they must not be called after this test has
    // returned.
    GameContext::SetOnPackageInjectionDelegate(
        [&](const std::shared_ptr<IPackageAPI>& api) { injected.push_back(*api->Id()); });
    GameContext::SetOnApplicationDelegate([&](const std::shared_ptr<IAppContext>&) { ++applications; });

    GameContext::RegisterPackage(std::make_shared<Basic>(Named("Basic")));
    auto app = std::make_shared<RecordingApp>();
    GameContext::RunApplication(app);
    // The hook receives the package instead of the registry, and the application is counted but
    // never created.
    EXPECT_EQ(injected, std::vector<std::string>{"Basic"});
    EXPECT_TRUE(GameContext::Packages().empty());
    EXPECT_EQ(applications, 1);
    EXPECT_TRUE(app->created.empty());

    // After this call a registration reaches the registry again. The same id can be used, as the
    // first package was never entered there.
    GameContext::Boost();
    GameContext::RegisterPackage(std::make_shared<Basic>(Named("Basic")));
    EXPECT_EQ(GameContext::Packages().size(), 1u);
}

}  // namespace
}  // namespace packages_test
