#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/Settings/Injections.h"
#include "Platform/Adjust/Adjust.h"
#include "Platform/AppsFlyer/AppsFlyer.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Core/S.h"

namespace AnalyticsTests {

// The analysis and attribution packages started through the registry, as the game starts them, so
// the services find the analysis package in the locator.
class AttributionTest : public AnalyticsTest {
protected:
    // Registers and auto-initialises the packages; the attribution package then waits for the first frame.
    Sorvex::Analysis::AttributeModule* LoadPackages() {
        namespace A = Sorvex::Analysis;
        Foundation::GameServices::Manifest::Install(
            [] {
                // The fixture has registered the (configured) analysis settings already.
                Foundation::Settings::Injections::Inject({});
            },
            {[] { return std::make_shared<A::Module::AnalysisModule>(); },
             [] { return std::make_shared<A::AttributeModule>(); }});
        if (beforeLoad) beforeLoad();
        engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
        attribution_ = Sorvex::Core::S::Resolve<A::AttributeModule>();
        EXPECT_NE(attribution_, nullptr);
        return attribution_;
    }

    Sorvex::Analysis::AttributeModule& StartAttribution(bool waitForServices = true) {
        LoadPackages();
        EXPECT_TRUE(PumpUntil([&] { return Foundation::GameServices::IsFinal(attribution_->CurrentStatus()); }));
        if (waitForServices) Pump(8);
        return *attribution_;
    }

    // Events that reached Firebase under the name, each as key -> text value.
    static std::vector<std::map<std::string, std::string>> TextEvents(const std::string& name) {
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& args : FirebaseEvents()) {
            if (args["name"] != name) continue;
            std::map<std::string, std::string> parameters;
            for (const auto& parameter : args["parameters"]) {
                if (parameter["type"] == "string") parameters[parameter["name"]] = parameter["value"];
            }
            out.push_back(std::move(parameters));
        }
        return out;
    }

    bool ConsoleHas(const std::string& fragment) const {
        for (const auto& line : engine_->Console().Lines()) {
            if (line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::function<void()> beforeLoad;
    Sorvex::Analysis::AttributeModule* attribution_ = nullptr;
};

}  // namespace AnalyticsTests
