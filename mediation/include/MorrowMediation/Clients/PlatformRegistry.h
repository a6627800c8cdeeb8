#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Clients/IPlatformClient.h"
#include "MorrowMediation/Config/MediationSettings.h"

namespace MorrowMediation::Clients {

// C#'s KeyNotFoundException.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Whether a network reports the end of its start-up (the controller then waits for the report).
struct PlatformConfiguration {
    bool ReportsStart;
};

// One platform client per Platform, made at first use and kept for the process.
class PlatformRegistry {
public:
    static std::shared_ptr<IPlatformClient> Get(Api::Platform platform);
    // On Android or iPhone CreateForDevice; elsewhere a new editor client.
    static std::shared_ptr<IPlatformClient> Create(Api::Platform platform);
    // The network's own client; another value raises std::runtime_error "Dot support for platform {0}".
    static std::shared_ptr<IPlatformClient> CreateForDevice(Api::Platform platform);
    // The network's PlatformConfiguration, or nothing (CoreFramework and values that are no member).
    static std::optional<PlatformConfiguration> ConfigurationOf(Api::Platform platform);
    // ReportsStart of the configuration; none raises KeyNotFoundException
    // "Don't found PlatformConfiguration Annotation for platform {0}".
    static bool HasPlatformConfiguration(Api::Platform platform);
    // The built-in test app id of the platform's client, or nothing.
    static std::optional<std::string> TestAppIdOf(Api::Platform platform);

    static void ResetForTests();
};

// The app key a network is started with: in test mode its client's test app id when not blank;
// else the downloaded configuration's app id for the platform (none until the configuration is
// applied); else the meta key of the current system ("" for another kind).
std::string GetPlatformAppKey(const Config::PlatformEntry& entry);

}  // namespace MorrowMediation::Clients
