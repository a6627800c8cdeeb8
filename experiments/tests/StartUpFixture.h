/*
 * Scaffolding for tests that run the experiment module from registration to a final status. SetUp
 * places a provider in the settings that hands out `configuration`; the test then fills in
 * settings, configuration and the fake remote before BeginModule registers and initialises the
 * module. FinishModule pumps frames and answers the remote fetch until the status is final.
 * StartModule does both in one go, while calling the halves separately lets a test act in between.
 */
#pragma once

#include <memory>

#include "ExperimentFixture.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Experiment/IInitConfigurationProvider.h"
#include "Foundation/Experiment/InitialConfiguration.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Status.h"

namespace ExperimentTests {

class FixedProvider final : public IInitConfigurationProvider {
public:
    // The object is shared, not copied, so edits a test makes after SetUp still reach the module.
    explicit FixedProvider(std::shared_ptr<InitialConfiguration> configuration) : configuration_(std::move(configuration)) {}
    std::shared_ptr<InitialConfiguration> Provide() override { return configuration_; }

private:
    std::shared_ptr<InitialConfiguration> configuration_;
};

inline Sent Join(const std::string& group, const std::string& source, const std::string& referrer = "Initialize") {
    return {"join_exp", {"current_group=" + group, "source=" + source, "referrer=" + referrer}};
}

class StartUpTest : public ExperimentTest {
protected:
    void SetUp() override {
        ExperimentTest::SetUp();
        configuration = std::make_shared<InitialConfiguration>();
        settings->InitProvider = std::make_shared<FixedProvider>(configuration);
    }
    // Pumps first, so queued work can run while the module is still held.
    void TearDown() override {
        Pump(3);
        module.reset();
        ExperimentTest::TearDown();
    }

    // Registers the package and runs its start-up to its end (Initialized or failed).
    Status StartModule() {
        BeginModule();
        return FinishModule();
    }
    void BeginModule() {
        module = std::make_shared<ExperimentModule>();
        Foundation::GameServices::GameContext::RegisterPackage(module);
        module->InitAPI();
    }
    Status FinishModule() {
        for (int i = 0; i < 200 && !Foundation::GameServices::IsFinal(module->CurrentStatus()); ++i) {
            // The fetch is answered only once the remote package has reached a final status. Later
            // turns may repeat the call, hence the Try form.
            if (Foundation::GameServices::IsFinal(remote->CurrentStatus())) remote->fetch.TrySetResult(fetchAnswer);
            Pump();
        }
        return module->CurrentStatus();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, experiment] : module->Experiments()) names.push_back(name);
        return names;
    }

    std::shared_ptr<InitialConfiguration> configuration;
    std::shared_ptr<ExperimentModule> module;
    FetchResult fetchAnswer = FetchResult::Success;
};

}  // namespace ExperimentTests
