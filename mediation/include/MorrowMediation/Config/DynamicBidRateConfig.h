#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Tasks/Task.h"

namespace MorrowMediation::Config {

// The remote dynamic bid rates of the fill-record floor, from the remote-configuration package
// (resolved through the service locator when first asked). Main thread.
class DynamicBidRateConfig {
public:
    static constexpr const char* BannerKey = "max_dynamic_bids_rate_banner";
    static constexpr const char* InterstitialKey = "max_dynamic_bids_rate_interstitial";
    static constexpr const char* RewardKey = "max_dynamic_bids_rate_reward";

    // The key's current value (no wait for a fetch); nothing when the package is missing or not
    // started.
    static std::optional<std::string> GetValue(std::string_view key);
    // Awaits the fetch; nothing when it failed, else the Firebase value.
    static Tasks::Task<std::optional<std::string>> GetValueAsync(std::string key);

    // Tests and hosts without the remote-configuration package answer the reads here instead.
    using Reader = std::function<std::optional<std::string>(std::string_view key)>;
    static void SetReader(Reader reader);
    static void ResetForTests();
};

}  // namespace MorrowMediation::Config
