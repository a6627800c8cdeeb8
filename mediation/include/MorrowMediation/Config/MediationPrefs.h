#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Clients/InitCallback.h"
#include "MorrowMediation/Config/UnitGroupConfig.h"
#include "MorrowMediation/Config/IGroupKeyStore.h"
#include "MorrowMediation/Core/AdSize.h"

namespace MorrowMediation::Config {

// The engine's small local key store over the native side's grouped store (the native client
// factory's slot 4, obtained at first use and kept). Main thread.
class MediationPrefs {
public:
    static constexpr const char* ConfigurationGroup = "configuration";
    static constexpr const char* BannerMarginsGroup = "banner_margins";
    static constexpr const char* DeviceInfoGroup = "group_id_device_info";

    // Starts the native plug-in manager; the store raises the callback when it is ready.
    static void Initialize(bool testMode, bool debugMode, std::shared_ptr<Clients::InitCallback> callback);

    // "{Width}_{Height}"
    static std::string SizeKey(const Core::AdSize& size);
    static void SetAdaptiveBanner(bool enabled);
    // True only when the stored text parses as a boolean (any letter case) and is true.
    static bool IsAdaptiveBanner();
    // Stores "0,{top},0,{bottom}" under the size key.
    static void SetVerticalMargins(const Core::AdSize& size, std::int32_t top, std::int32_t bottom);
    // (0, 0) when nothing is stored; a stored value without integers in its second and fourth parts
    // raises std::invalid_argument.
    static std::pair<std::int32_t, std::int32_t> GetVerticalMargins(const Core::AdSize& size);
    // In the editor the standard banner height converted to reference pixels; elsewhere the stored
    // integer, 0 when missing or not a number.
    static std::int32_t AdaptiveBannerHeightInPx();
    static std::optional<std::string> DeviceInfoText();
    // The stored resume time in whole seconds; an absent or non-numeric value raises
    // std::invalid_argument.
    static std::int64_t AppResumedTimeSeconds();
    // The same, or nothing when absent or not a number.
    static std::optional<std::int64_t> TryAppResumedTimeSeconds();
    static void SetIosAttAllowed(bool allowed);
    // Stores the AppLovin unit ids of the groups per format (Banner, Interstitial, Reward) under
    // "key_applovin_placement_ids" for the native side; in test mode each list also gets the test ids.
    static void SaveApplovinPlacementIds(const std::vector<UnitGroupConfig>& groups);
    // The map itself: each requested format's unit ids of the network, first occurrence kept.
    static std::vector<std::pair<Api::AdFormat, std::vector<std::string>>> BuildPlacementIdMap(
        const std::vector<UnitGroupConfig>& groups, Api::Platform platform, const std::vector<Api::AdFormat>& formats);

    // The store itself (made at first use).
    static IGroupKeyStore& Store();
    static void ResetForTests();
};

}  // namespace MorrowMediation::Config
