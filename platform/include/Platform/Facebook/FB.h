#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Common/Journal.h"
#include "Platform/Facebook/FacebookScript.h"
#include "Platform/Facebook/FacebookSettings.h"

namespace Platform::Facebook {

// Stand-in of the Facebook SDK's app events. Init answers after the script's frames; every call is
// journaled with its arguments (service "facebook"). Any thread may call.
class FB {
public:
    using Value = std::variant<std::int64_t, double, std::string, bool>;
    // The SDK's parameter dictionary, in insertion order (keys are unique).
    using Parameters = std::vector<std::pair<std::string, Value>>;
    using InitDelegate = std::function<void()>;
    // The SDK covers (false) or uncovers (true) the game.
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    // The deferred app link the SDK found for this install.
    struct AppLinkResult {
        std::string Url;
        std::string TargetUrl;
    };
    using AppLinkDelegate = std::function<void(const AppLinkResult& result)>;

    static bool IsInitialized();
    static void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
    static void ActivateApp();
    static void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                            const Parameters& parameters);
    static void LogPurchase(float purchaseAmount, std::optional<std::string> currency,
                            const Parameters& parameters);
    // FB.Mobile's deferred app link: answers on the main thread after the script's deferredFrames.
    static void FetchDeferredAppLinkData(AppLinkDelegate callback);

    // --- the stand-in's controls ---
    static void SetScript(const FacebookScript& script);
    static FacebookScript Script();
    static void SetSettings(FacebookSettings settings);
    static FacebookSettings Settings();
    // Plays the SDK covering or uncovering the game: calls the hide delegate given to Init.
    static void SimulateHide(bool isGameShown);
    // Counting only: app events and purchases are counted, nothing is built or journaled.
    static void SetCountingOnly(bool countingOnly) noexcept;
    static std::size_t CountedCalls() noexcept;

    // "IsInitialized", "Init", "InitCompleted", "ActivateApp", "LogAppEvent", "LogPurchase", "Hide",
    // "FetchDeferredAppLinkData", "DeferredAppLinkData".
    static Platform::Journal& Journal();
    // Default script and settings, not initialised, empty journal. The engine runs it when it ends.
    static void Reset();
};

}  // namespace Platform::Facebook
