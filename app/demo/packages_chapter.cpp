/*
 * Brings up the service layer on the running engine and prints what came of it. The manifest is
 * installed first, then the two load phases run in order, and frames follow so that work started
 * there can proceed. Only then are package statuses and settings read.
 */
#include "packages_chapter.h"

#include <cstdio>
#include <string>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/AbstractPackage.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/TypeName.h"
#include "default_packages.h"

void RunPackagesChapter() {
    using namespace Foundation::GameServices;
    Engine::GameEngine& engine = Engine::GameEngine::Get();

    Manifest::Install(&InjectGeneratedSettings, DefaultPackages());
    engine.RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
    engine.RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
    // A real clock gets two seconds of running time; other clock modes get 120 stepped frames.
    if (engine.Options().clockMode == Engine::ClockMode::Real) {
        engine.RunRealtime(2.0);
    } else {
        engine.RunFrames(120);
    }

    for (const auto& package : GameContext::Packages()) {
        // Not every package has to implement IStatus. The cast gives null for those that do not,
        // and they are printed as "(no status)".
        const auto* status = dynamic_cast<const IStatus*>(package.get());
        std::printf("   package %-18s %s\n", Foundation::TypeNameOf(*package).c_str(),
                    status ? ToString(status->CurrentStatus()) : "(no status)");
    }
    for (const auto& settings : SettingStore::GetAllSettings()) {
        std::string text = settings->ToString();
        // Indents each further line of the settings text by six spaces. In "a\nb" the break is at
        // 1, the spaces go in at 2 and the search resumes at 3, inside them. Blank lines are
        // therefore found and indented as well.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
            text.insert(at + 1, "      ");
        }
        std::printf("   settings %s\n      %s\n", Foundation::TypeNameOf(*settings).c_str(), text.c_str());
    }
}
