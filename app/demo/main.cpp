// The main job: boots the service layer on the simulated engine and plays a scripted game session.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "AsyncChapter.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"

namespace {

Engine::EngineOptions DemoOptions() {
    Engine::EngineOptions options;
    options.platform = Engine::RuntimePlatform::Android;
    options.isEditor = false;
    options.isDebugBuild = true;
    options.identifier = "com.sorvex.demo";
    options.persistentDataPath = std::filesystem::absolute("demo-data");
    options.echoConsole = true;
    return options;
}

}  // namespace

int main() {
    try {
        Engine::GameEngine engine(DemoOptions());
        Foundation::GameServices::MainThreadSyncContext::Install();

        std::printf("== async core\n");
        RunAsyncChapter();

        engine.RunFrames(120);
        engine.Quit();
        std::printf("== %zu console lines\n", engine.Console().Size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
