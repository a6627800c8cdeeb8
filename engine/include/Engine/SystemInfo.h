#pragma once

#include <string>

#include "Engine/EngineOptions.h"

namespace Engine {

// Device facts from the engine's options.
class SystemInfo {
public:
    static std::string deviceModel();
    static std::string deviceName();
    static std::string deviceUniqueIdentifier();
    static DeviceType deviceType();
    static std::string operatingSystem();
    static int systemMemorySize();
    static std::string processorType();
    static int processorCount();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVendor();
    static int graphicsDeviceID();
    static int graphicsDeviceVendorID();
    static std::string graphicsDeviceType();
    static int graphicsMemorySize();
};

}  // namespace Engine
