#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Common/Journal.h"

namespace Platform::AppsFlyer {

// The SDK's conversion-data callbacks, implemented by the game's receiver component.
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Event values in insertion order.
using EventValues = std::vector<std::pair<std::string, std::string>>;

// How the stand-in answers startSDK: conversion data (raw JSON text) or a failure, after some frames.
struct AppsFlyerScript {
    std::optional<std::string> conversionData;
    std::optional<std::string> conversionError;
    int frames = 2;
};

// Stand-in of the AppsFlyer SDK's static entry points. Journaled under "appsflyer" (the developer
// key masked). Main thread; callbacks are delivered there.
class AppsFlyer {
public:
    static void setCustomerUserId(const std::string& id);
    static void setIsDebug(bool shouldEnable);
    static void initSDK(const std::string& devKey, const std::optional<std::string>& appId,
                        IAppsFlyerConversionData* callbackObject);
    static void startSDK();
    static void sendEvent(const std::string& eventName, const EventValues& eventValues);
    // The callback text as a dictionary of JSON values; an unreadable text or one that is not an
    // object gives an empty dictionary.
    static std::map<std::string, nlohmann::json> CallbackStringToDictionary(const std::string& text);

    // --- the stand-in's controls ---
    static void SetScript(AppsFlyerScript script);
    // Plays a callback on the receiver given to initSDK, after `frames` frames (at once for 0).
    static void PlayConversionDataSuccess(std::string conversionData, int frames = 0);
    static void PlayConversionDataFail(std::string error, int frames = 0);
    static void PlayAppOpenAttribution(std::string attributionData, int frames = 0);
    static void PlayAppOpenAttributionFailure(std::string error, int frames = 0);
    // The receiver goes away (its component was destroyed).
    static void Forget(IAppsFlyerConversionData* callbackObject);
    // The developer key given to initSDK (unmasked), if any.
    static std::optional<std::string> InitDevKey();

    static Platform::Journal& Journal();
    static void Reset();
};

// Stand-in of AppsFlyer's ad-revenue SDK (journaled under "appsflyer" too).
class AppsFlyerAdRevenue {
public:
    // The mediation networks the game uses.
    enum class MediationNetwork { ApplovinMax = 3, Tradplus = 8 };

    static void setIsDebug(bool isDebug);
    static void start();
    static void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                             double eventRevenue, const std::string& revenueCurrency,
                             const EventValues& additionalParameters);
};

}  // namespace Platform::AppsFlyer
