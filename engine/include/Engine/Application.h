#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"

namespace Engine {

// Facts about the running app, from the current engine's options. The getters may be called from any
// thread; they throw std::logic_error when no engine exists.
class Application {
public:
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isPlaying();
    static bool isDebugBuild();
    static bool isMobilePlatform();
    static std::string identifier();
    static std::string version();
    static std::string productName();
    static std::string companyName();
    static std::string unityVersion();  // the engine's version
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path temporaryCachePath();
    static std::string systemLanguage();
    // Two-letter ISO code of the device's current region ("" when it has none).
    static std::string systemRegion();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Hands an address to the system's opener; the stand-in records it.
    static void OpenURL(std::string url);
    static std::vector<std::string> OpenedURLs();

    // Lines written on the main thread, raised there.
    static LogMessageEvent& logMessageReceived();
    // Every line, raised on the writing thread.
    static LogMessageEvent& logMessageReceivedThreaded();

    // Same as GameEngine::Quit.
    static void Quit();
};

}  // namespace Engine
