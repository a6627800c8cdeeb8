/*
 * Checks the store that keeps one shared settings object for each type. Loading a type that is not
 * there makes it with its defaults, and registering puts a given object in its place. The listing
 * keeps the order in which types first entered, which the injection test relies on. Registering
 * logs a line and making a default does not, so the console tells the two apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/GameServices/GameServiceSettings.h"
#include "Foundation/GameServices/PackageModuleSettings.h"
#include "Foundation/GameServices/PackageModuleSettings2.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/Injections.h"
#include "PackagesTestKit.h"
#include "Sorvex/Core/Setting/CoreSetting.h"

namespace packages_test {
namespace {

// Each class passes itself to its base, so LoadSettings() is typed and every class has its own
// entry in the store. Separate types are what let the tests observe order and replacement.
class ModuleSettings final : public PackageModuleSettings<ModuleSettings> {};
class RecordSettings final : public PackageModuleSettings2<RecordSettings> {};
class FirstSettings final : public PackageModuleSettings<FirstSettings> {};
class SecondSettings final : public PackageModuleSettings<SecondSettings> {};

class SettingStoreTest : public PackagesTest {
protected:
    void SetUp() override { StartEngine(); }
};

// Pointers are compared, not contents: a second load has to return the very same object. The
// listing shows the types in the order of their first load.
TEST_F(SettingStoreTest, AnUnregisteredTypeIsMadeOnceWithItsDefaultsAndKept) {
    auto first = ModuleSettings::LoadSettings();
    auto second = ModuleSettings::LoadSettings();
    auto record = RecordSettings::LoadSettings();
    EXPECT_EQ(first, second);
    EXPECT_EQ(RecordSettings::LoadSettings(), record);
    EXPECT_TRUE(first->AutoInit && first->Enable && !first->Debug);
    EXPECT_EQ(first->LogLevel, Mask(-2));

    auto all = SettingStore::GetAllSettings();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], record);
    EXPECT_TRUE(Lines().empty()) << "made, not registered: nothing logged";
}

// The store swaps the pointer and leaves the old object alone, so a holder from before still sees
// Debug off. ModuleSettings stays at index 0 although it was registered after RecordSettings was
// loaded.
TEST_F(SettingStoreTest, RegisteringReplacesInPlaceAndEarlierHoldersKeepTheirObject) {
    auto loaded = ModuleSettings::LoadSettings();
    RecordSettings::LoadSettings();
    auto registered = std::make_shared<ModuleSettings>();
    registered->Debug = true;
    SettingStore::RegisterSettings(registered);

    EXPECT_EQ(ModuleSettings::LoadSettings(), registered);
    EXPECT_FALSE(loaded->Debug) << "a package that loaded before keeps its object";
    auto all = SettingStore::GetAllSettings();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], registered) << "the type keeps its place";
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[Game-Services] 注册Settings配置：ModuleSettings")}));

    console().Clear();
    // A null pointer is ignored: the registered object stays and no line is written.
    SettingStore::RegisterSettings(std::shared_ptr<ModuleSettings>());
    EXPECT_EQ(ModuleSettings::LoadSettings(), registered);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SettingStoreTest, TextForms) {
    auto module = std::make_shared<ModuleSettings>();
    EXPECT_EQ(module->ToString(), "AutoInit: True\n Enable: True\nLogLevel: -2\n Debug: False");
    module->AutoInit = false;
    // 30 is 2 + 4 + 8 + 16, the bits of Info, Warn, Error and Fatal, and 12 is 4 + 8, Warn and
    // Error. The default -2 also has bits without a name, so it prints as a number.
    module->LogLevel = Mask(30);
    module->Debug = true;
    EXPECT_EQ(module->ToString(),
              "AutoInit: False\n Enable: True\nLogLevel: Info, Warn, Error, Fatal\n Debug: True");

    GameServiceSettings service;
    EXPECT_EQ(service.ToString(), "LogLevel: -2");
    service.LogLevel = Mask(12);
    EXPECT_EQ(service.ToString(), "LogLevel: Warn, Error");
    EXPECT_EQ(Sorvex::Core::Setting::CoreSetting().ToString(), "LogLevel: -2");
    // This base adds no text of its own, so the type name with its namespaces is printed.
    EXPECT_EQ(RecordSettings().ToString(), "packages_test.(anonymous namespace).RecordSettings");
}

TEST_F(SettingStoreTest, InjectRegistersInItsOrderWithTheServiceSettingsLast) {
    Foundation::Settings::Injections::Providers providers;
    // Each provider registers its own type when it is called, so the order of the listing reveals
    // the order in which Inject() called them.
    providers.ExperimentSettings = [] { SettingStore::RegisterSettings(std::make_shared<FirstSettings>()); };
    providers.AnalysisSetting = [] { SettingStore::RegisterSettings(std::make_shared<SecondSettings>()); };
    Foundation::Settings::Injections::Inject(providers);

    // The framework logger, made by the first line, must not slip default service settings in first.
    auto all = SettingStore::GetAllSettings();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(dynamic_cast<FirstSettings*>(all[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<SecondSettings*>(all[1].get()), nullptr);
    auto service = std::dynamic_pointer_cast<GameServiceSettings>(all[2]);
    ASSERT_NE(service, nullptr);
    // Injection supplies a mask of its own, 30 in place of the default -2.
    EXPECT_EQ(service->LogLevel, Mask(30));
    EXPECT_FALSE(service->StartupArguments.has_value());
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[Game-Services] 注册Settings配置：FirstSettings"),
                                          Plain("[Game-Services] 注册Settings配置：SecondSettings"),
                                          Plain("[Game-Services] 注册Settings配置：GameServiceSettings")}));
}

TEST_F(SettingStoreTest, OnValidateRaisesTheChangeWithTheObjectItself) {
    auto settings = std::make_shared<ModuleSettings>();
    ModuleSettings* seen = nullptr;
    settings->OnSettingsChanged.Subscribe([&](ModuleSettings& changed) { seen = &changed; });
    settings->OnValidate();
    // Comparing addresses shows that subscribers get the object itself and not a copy, so a change
    // they make reaches its holders.
    EXPECT_EQ(seen, settings.get());
}

TEST_F(SettingStoreTest, ConcurrentFirstLoadsAgreeOnOneObject) {
    std::vector<std::shared_ptr<ModuleSettings>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own slot, and i is captured by value because the loop goes
        // on changing it. The slots are read after all joins.
        threads.emplace_back([&, i] { seen[i] = ModuleSettings::LoadSettings(); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& settings : seen) EXPECT_EQ(settings, seen[0]);
    // Agreeing pointers alone would not exclude a second stored entry; the count does.
    EXPECT_EQ(SettingStore::GetAllSettings().size(), 1u);
}

}  // namespace
}  // namespace packages_test
