/*
 * Gives typed access to the mediation settings kept as text in a grouped key store, and caches one
 * snapshot of the application info. Setters format values into strings, and getters parse them
 * back, each with its own answer for missing or malformed text. The store and the snapshot are
 * created on first use by the controller's factory, each under its own mutex. One process reset
 * clears both, so the next access asks the factory again.
 */
#include "MorrowMediation/Config/MediationPrefs.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "MorrowMediation/Config/DeviceInfoCache.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationUtils.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Config {

namespace {
std::mutex g_mutex;
std::shared_ptr<IGroupKeyStore> g_store;
std::mutex g_infoMutex;
std::optional<Core::ApplicationInfo> g_info;

// Called before either mutex is taken. Both entry points share this one registration, so whichever
// runs first also covers the other's cache.
void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] {
            MediationPrefs::ResetForTests();
            DeviceInfoCache::ResetForTests();
        });
        return true;
    }();
    (void)registered;
}

// Yields nullopt for blank, malformed or out-of-range text instead of throwing; the exceptions of
// std::stoll end here.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const std::string trimmed = Core::MediationCommon::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(trimmed, &used);
        // A used count below the length means trailing text, so "12px" is refused. "3000000000"
        // fits a long long but exceeds INT32_MAX, so it is refused too.
        if (used != trimmed.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    const std::string trimmed = Core::MediationCommon::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(trimmed, &used);
        if (used != trimmed.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Keeps empty parts, so positions stay meaningful: "0,,5" gives "0", "" and "5", and empty text
// gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

IGroupKeyStore& MediationPrefs::Store() {
    RegisterReset();
    std::lock_guard lock(g_mutex);
    // The factory runs while g_mutex is held, so creating the store must not call back into
    // Store().
    if (!g_store) g_store = Core::MediationController::Factory().CreateGroupKeyStore();
    return *g_store;
}

void MediationPrefs::Initialize(bool testMode, bool debugMode, std::shared_ptr<Clients::InitCallback> callback) {
    Store().Initialize(testMode, debugMode, std::move(callback));
}

std::string MediationPrefs::SizeKey(const Core::AdSize& size) {
    // A size of 320 by 50 gives the key "320_50".
    return std::to_string(size.Width) + "_" + std::to_string(size.Height);
}

void MediationPrefs::SetAdaptiveBanner(bool enabled) {
    Store().Set(ConfigurationGroup, "adaptive_banner", Support::DotNet::FormatBool(enabled));
}

bool MediationPrefs::IsAdaptiveBanner() {
    const auto stored = Store().Get(ConfigurationGroup, "adaptive_banner");
    if (!stored) return false;
    std::string text = Core::MediationCommon::Trim(*stored);
    // Folding the case lets "True" and "true" both count as enabled. The lambda takes unsigned
    // char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

void MediationPrefs::SetVerticalMargins(const Core::AdSize& size, std::int32_t top, std::int32_t bottom) {
    // Four fields with the first and third fixed at 0: top 10 and bottom 20 are stored as
    // "0,10,0,20". GetVerticalMargins reads positions 1 and 3, so the layout must change in both
    // places.
    Store().Set(BannerMarginsGroup, SizeKey(size), "0," + std::to_string(top) + ",0," + std::to_string(bottom));
}

std::pair<std::int32_t, std::int32_t> MediationPrefs::GetVerticalMargins(const Core::AdSize& size) {
    const auto stored = Store().Get(BannerMarginsGroup, SizeKey(size));
    if (!stored) return {0, 0};
    const std::vector<std::string> parts = Split(*stored, ',');
    const auto top = parts.size() > 1 ? ParseInt32(parts[1]) : std::nullopt;
    const auto bottom = parts.size() > 3 ? ParseInt32(parts[3]) : std::nullopt;
    // A size that was never stored gives zero margins, but a stored text such as "0,10", which
    // lacks the bottom field, throws.
    if (!top || !bottom) throw std::invalid_argument("Input string was not in a correct format.");
    return {*top, *bottom};
}

std::int32_t MediationPrefs::AdaptiveBannerHeightInPx() {
    if (Engine::Application::isEditor()) {
        const float px = Core::MediationUtils::DpToReferencePixels(50.0f, Core::MediationController::Instance().IsPortrait());
        // Adding 0.5 before the cut to an integer rounds to the nearest pixel: 131.5 becomes 132,
        // where the cast alone would give 131.
        return static_cast<std::int32_t>(px + 0.5f);
    }
    const auto stored = Store().Get(ConfigurationGroup, "adaptive_banner_height_in_px");
    if (!stored) return 0;
    // Unlike the margins, malformed text is treated like a missing entry and gives 0.
    return ParseInt32(*stored).value_or(0);
}

std::optional<std::string> MediationPrefs::DeviceInfoText() {
    return Store().Get(DeviceInfoGroup, "key_device_info");
}

std::optional<std::int64_t> MediationPrefs::TryAppResumedTimeSeconds() {
    const auto stored = Store().Get(ConfigurationGroup, "app_resumed_time");
    if (!stored) return std::nullopt;
    const auto ms = ParseInt64(*stored);
    if (!ms) return std::nullopt;
    // Integer division drops the part below a second: 1999 ms gives 1.
    return *ms / 1000;
}

// For callers that need a time: a missing entry and an unreadable one both throw here, where
// TryAppResumedTimeSeconds returns nullopt.
std::int64_t MediationPrefs::AppResumedTimeSeconds() {
    const auto seconds = TryAppResumedTimeSeconds();
    if (!seconds) throw std::invalid_argument("Input string was not in a correct format.");
    return *seconds;
}

void MediationPrefs::SetIosAttAllowed(bool allowed) {
    Store().Set(ConfigurationGroup, "key_ios_att_allowed", Support::DotNet::FormatBool(allowed));
}

void MediationPrefs::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_store.reset();
}

// Later calls return the same object, so changes after the first call are not seen. The reference
// is valid until ResetForTests clears the cache.
const Core::ApplicationInfo& DeviceInfoCache::Snapshot() {
    RegisterReset();
    std::lock_guard lock(g_infoMutex);
    if (!g_info) g_info = Core::MediationController::Factory().CreateApplicationInfo();
    return *g_info;
}

void DeviceInfoCache::ResetForTests() {
    std::lock_guard lock(g_infoMutex);
    g_info.reset();
}

}  // namespace MorrowMediation::Config
