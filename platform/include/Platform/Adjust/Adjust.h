#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/MonoBehaviour.h"
#include "Platform/Common/Journal.h"

namespace Platform::Adjust {

enum class AdjustLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
enum class AdjustEnvironment { Sandbox = 0, Production = 1 };

// What the SDK learnt about the install.
struct AdjustAttribution {
    std::optional<std::string> network;
    std::optional<std::string> campaign;
    std::optional<std::string> adgroup;
    std::optional<std::string> creative;
    std::optional<std::string> trackerName;
    std::optional<std::string> trackerToken;
};

// The SDK's configuration: each setter is journaled as it is called (the app token masked).
class AdjustConfig {
public:
    using AttributionChanged = std::function<void(const AdjustAttribution&)>;

    AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel);
    void setLogLevel(AdjustLogLevel logLevel);
    void setSendInBackground(bool sendInBackground);
    void setEventBufferingEnabled(bool eventBufferingEnabled);
    void setLaunchDeferredDeeplink(bool launch);  // the SDK's launchDeferredDeeplink field
    void setAttributionChangedDelegate(AttributionChanged callback, std::string sceneObjectName);

    std::string appToken;
    AdjustEnvironment environment;
    bool allowSuppressLogLevel;
    std::optional<AdjustLogLevel> logLevel;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
    AttributionChanged attributionChanged;
    std::string sceneObjectName;
};

struct AdjustEvent {
    explicit AdjustEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}
    void setRevenue(double amount, std::string currency) {
        revenue = amount;
        this->currency = std::move(currency);
    }
    std::string eventToken;
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;
};

struct AdjustAdRevenue {
    explicit AdjustAdRevenue(std::optional<std::string> source) : source(std::move(source)) {}
    void setRevenue(double amount, std::string currency) {
        revenue = amount;
        this->currency = std::move(currency);
    }
    std::optional<std::string> source;
    std::optional<double> revenue;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

// How the stand-in answers a start: the attribution it reports, and after how many frames.
struct AdjustScript {
    std::optional<AdjustAttribution> attribution;
    int frames = 2;
};

// Stand-in of the Adjust SDK: its component (put on the scene object the game makes) and its static
// entry points. Journaled under "adjust". Main thread, like the SDK's bridge.
class Adjust final : public Engine::MonoBehaviour {
public:
    static void start(const AdjustConfig& config);
    static void trackEvent(const AdjustEvent& event);
    static void trackAdRevenue(const AdjustAdRevenue& adRevenue);
    static void setDeviceToken(const std::string& token);

    // --- the stand-in's controls ---
    static void SetScript(AdjustScript script);
    // Plays the SDK learning (or changing) the attribution: the callback of the started configuration
    // runs after `frames` frames on the main thread (at once for 0). Without a start nothing happens.
    static void PlayAttribution(AdjustAttribution attribution, int frames = 0);
    // The configuration given to start (with the real app token), if any.
    static std::optional<AdjustConfig> StartedConfig();
    // "AdjustConfig", "setLogLevel", "setSendInBackground", "setEventBufferingEnabled",
    // "launchDeferredDeeplink", "setAttributionChangedDelegate", "start", "trackEvent",
    // "trackAdRevenue", "setDeviceToken", "attribution".
    static Platform::Journal& Journal();
    static void Reset();
};

}  // namespace Platform::Adjust
