// The main job: boots the service layer on the simulated engine and plays a scripted game session.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "archives_chapter.h"
#include "async_chapter.h"
#include "packages_chapter.h"
#include "preferences_chapter.h"
#include "remote_config_chapter.h"
#include "services_chapter.h"
// Later chapters' headers, one line each in subsystem order:

// analytics
#include "analytics_chapter.h"
#include "tag_events_chapter.h"
#include "value_events_chapter.h"
// experiments
#include "experiments_chapter.h"

// logger
#include "logger_chapter.h"

// mediation
#include "test_ads_chapter.h"
#include "mediation_chapter.h"

// screens
#include "screens_chapter.h"
#include "debugbox_chapter.h"
#include "legacy_box_chapter.h"

// game
#include "game_chapter.h"

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Platform/Common/Outbox.h"

namespace {

Engine::EngineOptions DemoOptions() {
    Engine::EngineOptions options;
    options.platform = Engine::RuntimePlatform::Android;
    options.isEditor = false;
    options.isDebugBuild = true;
    options.identifier = "com.sorvex.demo";
    options.persistentDataPath = std::filesystem::absolute("demo-data");
    options.resourcesPath = SORVEX_DEMO_RESOURCES;
    options.echoConsole = true;
    // Frames are stepped as fast as they run; the wall clock starts at the real time of the launch.
    options.startUtcTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count() / 100;
    return options;
}

// What reached each stand-in of an outside service, one JSON line per call.
void PrintOutboxSummary(const std::filesystem::path& outbox) {
    if (!std::filesystem::is_directory(outbox)) return;
    for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
        std::ifstream file(entry.path());
        std::size_t calls = 0;
        for (std::string line; std::getline(file, line);) ++calls;
        std::printf("== %s received %zu calls (%s)\n", entry.path().stem().string().c_str(), calls,
                    entry.path().string().c_str());
    }
}

}  // namespace

int main() {
    try {
        Engine::GameEngine engine(DemoOptions());
        Foundation::GameServices::MainThreadSyncContext::Install();
        // What would have reached the outside services is written here, one JSON line per call, fresh
        // for each session (the archives and preferences beside it are kept across runs).
        const auto outbox = engine.Options().persistentDataPath / "outbox";
        std::filesystem::remove_all(outbox);
        Platform::Outbox::Enable(outbox);

        std::printf("== start-up of the service layer\n");
        PrepareRemoteConfigServer();
        RunPackagesChapter();

        std::printf("== remote configuration\n");
        RunRemoteConfigChapter();

        std::printf("== async core\n");
        RunAsyncChapter();

        std::printf("== environment switch\n");
        RunEnvironmentChapter();

        std::printf("== archives\n");
        RunArchivesChapter();

        std::printf("== preferences kept across runs\n");
        RunPreferencesChapter();

        // Later chapters, in subsystem order.

        // analytics
        std::printf("== analytics\n");
        RunAnalyticsChapter();
        std::printf("== tag events\n");
        RunTagEventsChapter();
        std::printf("== value events\n");
        RunValueEventsChapter();
        // experiments
        std::printf("== experiments\n");
        RunExperimentsChapter();

        // logger
        std::printf("== developer logger and log capture\n");
        RunLoggerChapter();

        // mediation
        std::printf("== ad mediation: debug commands and test ads\n");
        RunTestAdsChapter();
        std::printf("== ad mediation\n");
        RunMediationChapter();

        // screens
        std::printf("== pictures of the screen\n");
        RunScreensChapter();
        std::printf("== the debug box\n");
        RunDebugBoxChapter();
        std::printf("== debug boxes: environment and settings pages, the legacy box\n");
        RunLegacyBoxChapter();

        // game
        std::printf("== game side\n");
        RunGameChapter();


        engine.RunFrames(120);
        engine.Quit();
        std::printf("== %zu console lines\n", engine.Console().Size());
        PrintOutboxSummary(outbox);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
