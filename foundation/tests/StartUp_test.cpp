// The whole start-up, stage 1 and stage 2 on the engine's load phases, as the console shows it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Foundation/GameServices/AutoRegistryCompat.h"
#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Launcher.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/GameServices/PackageModuleSettings.h"
#include "Foundation/GameServices/SettingStore.h"
#include "PackagesTestKit.h"

namespace packages_test {
namespace {

// Registration lines print these type names, while start-up lines print the id from the config.
// The cases therefore need distinct types even where two packages share an id.
PACKAGES_TEST_MODULE(Alpha);
PACKAGES_TEST_MODULE(Beta);
PACKAGES_TEST_MODULE(Gamma);
PACKAGES_TEST_EXTENSION(AlphaPlugin);
PACKAGES_TEST_EXTENSION(AlphaReport);
PACKAGES_TEST_EXTENSION(Orphan);
PACKAGES_TEST_EXTENSION(Loose);

// Implements the interface without the package base: its InitAPI itself throws.
class Rogue final : public IPackageAPI {
public:
    bool AutoInit() const override { return true; }
    bool Enable() const override { return true; }
    std::optional<std::string> Id() const override { return "Rogue"; }
    // The exception leaves InitAPI itself, so no "[Rogue] Initializing...." line is expected. Its
    // text ends up at the tail of the walk's own error line.
    void InitAPI() override { throw std::runtime_error("rogue failure"); }
};

// The type name matters: it is the text expected after "注册Settings配置：" in the settings case.
class FakeSettings final : public PackageModuleSettings<FakeSettings> {};

class SettingsModule final : public Fake<Benchmark::PackageModuleBenchmark<FakeSettings>> {
public:
    using Fake::Fake;
};

template <class T>
Manifest::PackageFactory Make(FakeConfig config = {}) {
    // The config is captured by value, so a factory stays valid after the block-local configs in
    // Cases() are gone, and every call builds a new package from the same settings.
    return [config] { return std::make_shared<T>(config); };
}

FakeConfig Named(std::string id, Plan plan = Plan::SucceedNow) {
    FakeConfig config;
    config.id = std::move(id);
    config.plan = plan;
    return config;
}

// With std::nullopt the package is still an extension by type but names no package to wait for;
// the Loose case depends on that difference.
FakeConfig Extends(std::string id, std::optional<std::string> packageId) {
    FakeConfig config = Named(std::move(id));
    config.packageId = std::move(packageId);
    return config;
}

const std::string kGs = "[Game-Services] ";

// The three lines of a package that succeeds. The tag carries the id, with markup in the editor,
// and the type is the class whose Init runs. They can differ: the duplicate-id case expects
// Started("[Shared]", "Gamma").
std::vector<Line> Started(const std::string& tag, const std::string& type) {
    return {Plain(tag + " Initializing...."), Plain(type + ".Init"), Plain(tag + " Initialize success.")};
}

// Concatenates in argument order, because the order of the lines is what the cases assert.
std::vector<Line> Join(std::initializer_list<std::vector<Line>> parts) {
    std::vector<Line> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// An aggregate that the cases fill by position, so reordering the fields or inserting one in the
// middle shifts the values of the cases below. Trailing fields left out keep their defaults.
struct StartupCase {
    std::string name;
    std::vector<Manifest::PackageFactory> packages;
    std::vector<Line> expected;
    // How many of the expected lines the two stages write themselves; the rest come in later frames.
    std::size_t bootLines = 0;
    // Frames to run after the boot lines have been counted. Zero means that everything expected
    // must already be written by the two stages.
    int frames = 0;
    bool editor = false;
    // Handed to Manifest::Install. It stays an empty function unless a case sets it, which only
    // the settings case does.
    std::function<void()> inject;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartupCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<StartupCase> Cases() {
    std::vector<StartupCase> cases;

    // The 9 boot lines are two registrations, one AutoInitialized and three lines for each of the
    // two packages.
    cases.push_back({"ModulesStartInRegistrationOrder",
                     {Make<Alpha>(Named("Alpha")), Make<Beta>(Named("Beta"))},
                     Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册模块包[Beta]."),
                            Plain(kGs + "AutoInitialized")},
                           Started("[Alpha]", "Alpha"),
                           Started("[Beta]", "Beta")}),
                     9});

    {
        // Two different refusals, one by autoInit and one by enable. Each costs a single warning
        // and no Init line, and Gamma behind them still starts: 3 registrations + 1 + 2 warnings +
        // 3 = 9.
        FakeConfig off = Named("Alpha");
        off.autoInit = false;
        FakeConfig disabled = Named("Beta");
        disabled.enable = false;
        cases.push_back(
            {"RefusalsAreLoggedAndTheWalkGoesOn",
             {Make<Alpha>(off), Make<Beta>(disabled), Make<Gamma>(Named("Gamma"))},
             Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册模块包[Beta]."),
                    Plain(kGs + "注册模块包[Gamma]."), Plain(kGs + "AutoInitialized"),
                    Warning(kGs + "[Alpha] 未开启自动初始化. "), Warning(kGs + "[Beta] 模块未启用. ")},
                   Started("[Gamma]", "Gamma")}),
             9});
    }

    // Alpha's exception is logged and then turned into its failed state. The extension's failure
    // is reported under Alpha's tag and its own Init never runs. Beta is unaffected, giving 4 + 5
    // + 3 = 12 lines.
    cases.push_back({"ThrowingInitFailsThatPackageAndItsExtensionOnly",
                     {Make<Alpha>(Named("Alpha", Plan::Throw)),
                      Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha")), Make<Beta>(Named("Beta"))},
                     Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册扩展包 [AlphaPlugin]."),
                            Plain(kGs + "注册模块包[Beta]."), Plain(kGs + "AutoInitialized"),
                            Plain("[Alpha] Initializing...."), Plain("Alpha.Init"), Thrown("Alpha broke"),
                            Failure("[Alpha] Initialize failed."),
                            Failure("[Alpha] Extension [AlphaPlugin] failed to initialize automatically "
                                    ".because the [Alpha] it "
                                    "depends on failed to initialize.")},
                           Started("[Beta]", "Beta")}),
                     12});

    // Contrast with the case above: there the package reports its own exception under its own tag,
    // here the walk reports it under the [Game-Services] tag, in one line with the exception text
    // appended.
    cases.push_back(
        {"ThrowingInitApiIsCaughtByTheWalk",
         {[] { return std::make_shared<Rogue>(); }, Make<Beta>(Named("Beta"))},
         Join({{Plain(kGs + "注册模块包[Rogue]."), Plain(kGs + "注册模块包[Beta]."),
                Plain(kGs + "AutoInitialized"), Failure(kGs + "[Rogue] 模块初始化报错. rogue failure")},
               Started("[Beta]", "Beta")}),
         7});

    // The extension's three lines must sit between those of Alpha and Beta, so a module that
    // succeeds at once brings up its extension before the walk moves on: 4 + 3 * 3 = 13.
    cases.push_back({"ExtensionStartsBeforeTheNextModule",
                     {Make<Alpha>(Named("Alpha")), Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha")),
                      Make<Beta>(Named("Beta"))},
                     Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册扩展包 [AlphaPlugin]."),
                            Plain(kGs + "注册模块包[Beta]."), Plain(kGs + "AutoInitialized")},
                           Started("[Alpha]", "Alpha"),
                           Started("[AlphaPlugin]", "AlphaPlugin"),
                           Started("[Beta]", "Beta")}),
                     13});

    {
        // Alpha stays pending, and the walk goes on to Beta without waiting. The stages write 4 +
        // 2 + 3 = 9 lines; Alpha's success and the extension's three lines make 13 in all and must
        // appear within the 5 frames run afterwards.
        FakeConfig late = Named("Alpha", Plan::SucceedLater);
        late.frames = 2;
        cases.push_back({"ExtensionOfALateModuleStartsInALaterFrame",
                         {Make<Alpha>(late), Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha")),
                          Make<Beta>(Named("Beta"))},
                         Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册扩展包 [AlphaPlugin]."),
                                Plain(kGs + "注册模块包[Beta]."), Plain(kGs + "AutoInitialized"),
                                Plain("[Alpha] Initializing...."), Plain("Alpha.Init")},
                               Started("[Beta]", "Beta"),
                               {Plain("[Alpha] Initialize success.")},
                               Started("[AlphaPlugin]", "AlphaPlugin")}),
                         9,
                         5});
    }

    // FailNow fails without an exception, so no Thrown line precedes the failure. Both extensions
    // get a line of their own, in registration order: 4 + 3 + 2 = 9.
    cases.push_back(
        {"FailedModuleReportsEachOfItsExtensions",
         {Make<Alpha>(Named("Alpha", Plan::FailNow)), Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha")),
          Make<AlphaReport>(Extends("AlphaReport", "Alpha"))},
         {Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册扩展包 [AlphaPlugin]."),
          Plain(kGs + "注册扩展包 [AlphaReport]."), Plain(kGs + "AutoInitialized"),
          Plain("[Alpha] Initializing...."), Plain("Alpha.Init"), Failure("[Alpha] Initialize failed."),
          Failure(
              "[Alpha] Extension [AlphaPlugin] failed to initialize automatically .because the [Alpha] it "
              "depends on failed to initialize."),
          Failure(
              "[Alpha] Extension [AlphaReport] failed to initialize automatically .because the [Alpha] it "
              "depends on failed to initialize.")},
         9});

    {
        // The failure arrives after boot: 5 lines are written by the stages, then the exception,
        // the failed state and the extension's report follow within 4 frames. The outcome matches
        // a throw during Init, only later.
        FakeConfig late = Named("Alpha", Plan::ThrowLater);
        late.frames = 1;
        cases.push_back(
            {"StartUpWorkThatThrowsLaterEndsFailed",
             {Make<Alpha>(late), Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha"))},
             {Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册扩展包 [AlphaPlugin]."),
              Plain(kGs + "AutoInitialized"), Plain("[Alpha] Initializing...."), Plain("Alpha.Init"),
              Thrown("Alpha broke late"), Failure("[Alpha] Initialize failed."),
              Failure("[Alpha] Extension [AlphaPlugin] failed to initialize automatically .because the "
                      "[Alpha] it "
                      "depends on failed to initialize.")},
             5,
             4});
    }

    // No package has the id Nobody, so Orphan is registered and then stays silent, without even a
    // warning. The 2 extra frames show that it does not start late either: the total stays at the
    // 6 boot lines.
    cases.push_back({"ExtensionNamingNoPackageNeverStarts",
                     {Make<Orphan>(Extends("Orphan", "Nobody")), Make<Alpha>(Named("Alpha"))},
                     Join({{Plain(kGs + "注册扩展包 [Orphan]."), Plain(kGs + "注册模块包[Alpha]."),
                            Plain(kGs + "AutoInitialized")},
                           Started("[Alpha]", "Alpha")}),
                     6,
                     2});

    // The registration line still calls it an extension (注册扩展包), yet with no package id it is
    // started by the walk like a module.
    cases.push_back({"ExtensionWithoutPackageIdStartsAsAPackage",
                     {Make<Loose>(Extends("Loose", std::nullopt))},
                     Join({{Plain(kGs + "注册扩展包 [Loose]."), Plain(kGs + "AutoInitialized")},
                           Started("[Loose]", "Loose")}),
                     5});

    // Alpha and Gamma share one id. Both are announced, but only Gamma starts, and it does so in
    // Alpha's place ahead of Beta. Alpha's Init never runs, so the count is 4 + 3 + 3 = 10.
    cases.push_back({"DuplicateIdKeepsTheFirstPlaceWithTheSecondPackage",
                     {Make<Alpha>(Named("Shared")), Make<Beta>(Named("Beta")), Make<Gamma>(Named("Shared"))},
                     Join({{Plain(kGs + "注册模块包[Alpha]."), Plain(kGs + "注册模块包[Beta]."),
                            Plain(kGs + "注册模块包[Gamma]."), Plain(kGs + "AutoInitialized")},
                           Started("[Shared]", "Gamma"),
                           Started("[Beta]", "Beta")}),
                     10});

    {
        // Only the tags and the registered names are coloured; the Init lines stay plain. The
        // module line also has a blank after 注册模块包 that its form outside the editor lacks, so the
        // two texts are not the same string plus markup.
        const std::string gs = "<color=#FF7F00>[Game-Services]</color> ";
        cases.push_back({"EditorLinesCarryColourMarkup",
                         {Make<Alpha>(Named("Alpha")), Make<AlphaPlugin>(Extends("AlphaPlugin", "Alpha"))},
                         Join({{Plain(gs + "注册模块包 <color=#68A017>[Alpha]</color>."),
                                Plain(gs + "注册扩展包 <color=#68A017>[AlphaPlugin]</color>."),
                                Plain(gs + "AutoInitialized")},
                               Started("<color=#B0E2FF>[Alpha]</color>", "Alpha"),
                               Started("<color=#B0E2FF>[AlphaPlugin]</color>", "AlphaPlugin")}),
                         9,
                         0,
                         true});
    }

    {
        // The injected mask (Error only) hides the module's Info lines: the constructor saw it.
        StartupCase c{"SettingsAreInjectedBeforeConstructorsReadThem",
                      {Make<SettingsModule>(Named("SettingsModule", Plan::FailNow))},
                      {Plain(kGs + "注册Settings配置：FakeSettings"),
                       Plain(kGs + "注册模块包[SettingsModule]."), Plain(kGs + "AutoInitialized"),
                       Plain("SettingsModule.Init"), Failure("[SettingsModule] Initialize failed.")},
                      5};
        c.inject = [] {
            auto settings = std::make_shared<FakeSettings>();
            // With Error only, "[SettingsModule] Initializing...." must be missing. The module is
            // set to FailNow so that one of its own lines still passes the mask and shows that it
            // ran.
            settings->LogLevel = LogLevel::Error;
            SettingStore::RegisterSettings(settings);
        };
        cases.push_back(std::move(c));
    }
    return cases;
}

// Serves both TEST_P and TEST_F. Only the TEST_P body may call GetParam(), as the plain tests have
// no parameter.
class StartUp : public PackagesTest, public ::testing::WithParamInterface<StartupCase> {};

// The two load phases are run by hand rather than through Boot(), so that the console can be
// measured between the end of stage 2 and the first frame.
TEST_P(StartUp, WritesItsLinesInOrder) {
    const StartupCase& c = GetParam();
    StartEngine(c.editor);
    Manifest::Install(c.inject, c.packages);
    engine().RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
    engine().RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
    // Taken before any frame runs. Without it a line that slipped from the stages into a later
    // frame, or the reverse, could still give the same final list.
    const std::size_t written = console().Size();
    engine().RunFrames(c.frames);

    EXPECT_EQ(Lines(), c.expected);
    EXPECT_EQ(written, c.bootLines) << "lines written by the two stages themselves";
}

// The callback records what GameContext already holds when it is called, which turns the order of
// work inside each stage into text that can be compared.
TEST_F(StartUp, AGeneratedRegistryRunsAfterEachStagesOwnWork) {
    StartEngine();
    std::vector<std::string> seen;
    AutoRegistryCompat::SetAutoRegistry([&](Engine::LoadPhase phase) {
        const bool registered = !GameContext::Packages().empty();
        const bool started = GameContext::IsInitialized();
        seen.push_back(std::string(phase == Engine::LoadPhase::AfterAssembliesLoaded ? "after" : "before") +
                       (registered ? " registered" : "") + (started ? " started" : ""));
    });
    Manifest::Install(nullptr, {Make<Alpha>(Named("Alpha"))});
    engine().Boot();
    Launcher::StartApplication();  // a second stage 2 starts nothing again

    // The first entry has no " started": stage 1 registers but starts nothing. The third comes
    // from the explicit StartApplication() call, so the registry runs again although no package
    // does.
    EXPECT_EQ(seen, (std::vector<std::string>{"after registered", "before registered started",
                                              "before registered started"}));
    EXPECT_EQ(console().Count(Engine::LogType::Log), 6u)
        << "one registration, two AutoInitialized, three of Alpha";
}

// Only the load hooks are installed here, without Manifest::Install. Booting must then leave the
// context uninitialized and the console empty, without a warning or an error.
TEST_F(StartUp, AnEngineWhoseHostDidNotConfigureTheStartUpRunsNoStage) {
    StartEngine();
    Manifest::InstallLoadHooks();
    engine().Boot();
    EXPECT_FALSE(GameContext::IsInitialized());
    EXPECT_EQ(console().Size(), 0u);
}

// The case name becomes the last part of the test name, so it must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packages, StartUp, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

}  // namespace
}  // namespace packages_test
