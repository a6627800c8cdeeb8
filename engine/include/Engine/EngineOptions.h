#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// LinuxPlayer: a desktop player, which the mobile-only parts of the service layer do not support.
enum class RuntimePlatform { Editor, Android, IPhonePlayer, LinuxPlayer };

// Same order and values as the engine's own enum, so stored numbers keep their meaning.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// Virtual: every clock moves only by Step (tests). Real: the wall clock and real time follow the machine.
enum class ClockMode { Virtual, Real };

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// Everything the host tells the engine at start. Plain data; the engine copies it.
struct EngineOptions {
    RuntimePlatform platform = RuntimePlatform::Editor;
    bool isEditor = true;
    bool isPlaying = true;
    bool isDebugBuild = true;
    std::string identifier = "com.sorvex.demo";
    std::string version = "1.0.0";

    // Created by the engine. Left empty, the engine makes a fresh temporary folder and removes it
    // when it ends, so a test that does not care gets a clean one.
    std::filesystem::path persistentDataPath;
    std::filesystem::path streamingAssetsPath;
    std::filesystem::path resourcesPath;
    std::filesystem::path temporaryCachePath;

    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 440.0f;

    std::string systemLanguage = "English";
    // The device's current region: a two-letter ISO code, empty when the device has none.
    std::string systemRegion = "US";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    ClockMode clockMode = ClockMode::Virtual;
    // Start of the virtual wall clock: 100-ns ticks since 1970-01-01 UTC (default 2024-01-01 00:00:00).
    std::int64_t startUtcTicks = 17040672000000000LL;

    // Echo every console line to stdout (the demo turns it on).
    bool echoConsole = false;

    // Device facts reported by SystemInfo.
    std::string deviceModel = "Sorvex Phone";
    std::string deviceName = "sorvex-device";
    std::string deviceUniqueIdentifier = "5f1c0e7a9b2d4c6e8f0a1b2c3d4e5f60";
    DeviceType deviceType = DeviceType::Handheld;
    std::string operatingSystem = "Android OS 13 / API-33";
    int systemMemorySize = 8192;  // MB
    std::string processorType = "ARM64 FP ASIMD AES";
    int processorCount = 8;
    std::string graphicsDeviceName = "Sorvex GPU";
    std::string graphicsDeviceVendor = "Sorvex";
    int graphicsDeviceID = 0;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceType = "Vulkan";
    int graphicsMemorySize = 2048;  // MB

    // Project facts (Application) and the screen's refresh rate and mode (Screen).
    std::string productName = "Sorvex Demo";
    std::string companyName = "Sorvex";
    std::string engineVersion = "2021.3.16f1";
    int screenRefreshRate = 60;
    bool fullScreen = true;

    // Graphics quality levels, lowest first (QualitySettings).
    std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int qualityLevel = 3;

    // Memory counters in bytes (Profiling::Profiler); unused reserved memory is reserved - allocated.
    std::int64_t reservedMemory = 512LL * 1000 * 1000;
    std::int64_t allocatedMemory = 384LL * 1000 * 1000;
    std::int64_t monoHeapSize = 96LL * 1000 * 1000;
    std::int64_t monoUsedSize = 64LL * 1000 * 1000;
};

}  // namespace Engine
