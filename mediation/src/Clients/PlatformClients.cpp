/*
 * Starts ad networks, checks requests before a client is made and supplies test ids. Initialize
 * wraps the caller's callback in an InitCallback and gives it to the platform initializer.
 * CreateClient validates the banner size and then defers to the network's own CreateNativeClient.
 * AppLovin test ids are random but remembered in a process-wide map guarded by a mutex.
 */
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>

#include "MorrowMediation/Clients/InitCallback.h"
#include "MorrowMediation/Clients/PlatformClient.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Clients {

namespace {
void RequireFullScreenOrBanner(Api::AdFormat format) {
    // Values outside 0 to 2 throw, so an unexpected format is not quietly given another format's
    // test id.
    const auto value = static_cast<std::int32_t>(format);
    if (value < 0 || value > 2) throw std::out_of_range("adFormat");
}
}  // namespace

void PlatformClient::Initialize(const Config::PlatformEntry& entry, std::function<void(bool)> callback) {
    const std::string name = Api::ToString(platform_);
    Core::MediationLog::Info(name + "平台初始化 => 开始");
    auto initCallback = std::make_shared<InitCallback>();
    // Subscribed before the initializer starts, so a result delivered at once is not missed. The
    // lambda owns the name and the callback because the answer may come after this method has
    // returned; with an empty callback the result is still logged.
    initCallback->Subscribe([name, callback = std::move(callback)](bool success) {
        Core::MediationLog::Info(name + "平台初始化 => 结束, success=" + Support::DotNet::FormatBool(success));
        if (callback) callback(success);
    });
    Core::MediationController::Factory().CreatePlatformInitializer()->Initialize(entry, std::move(initCallback));
}

std::shared_ptr<IAdClient> PlatformClient::CreateClient(const ClientRequest& request) {
    // A request without a banner size skips this check.
    if (request.BannerSize && !request.BannerSize->IsStandard()) {
        throw std::runtime_error("Do not support " + request.BannerSize->ToString());
    }
    return CreateNativeClient(request);
}

std::shared_ptr<IAdClient> PlatformClient::CreateNativeClient(const ClientRequest& /*request*/) {
    // Null means no client for this format; UnitRequestFactory then builds a request that reports
    // failure.
    return nullptr;
}

std::string PlatformClient::GetTestUnitId(Api::AdFormat /*format*/, const std::string& unitId) const {
    return unitId;
}

std::string FacebookPlatformClient::GetTestUnitId(Api::AdFormat format, const std::string& unitId) const {
    RequireFullScreenOrBanner(format);
    // Unit 123 becomes VID_HD_9_16_39S_APP_INSTALL#123 for rewarded ads and
    // IMG_16_9_APP_INSTALL#123 for the other accepted formats.
    const char* prefix = format == Api::AdFormat::Reward ? "VID_HD_9_16_39S_APP_INSTALL#" : "IMG_16_9_APP_INSTALL#";
    return prefix + unitId;
}

std::optional<std::string> AdmobPlatformClient::GetAppId() const {
    switch (Core::MediationController::Instance().NativePlatform()) {
        case Core::NativePlatform::Android:
            return AndroidAppId;
        case Core::NativePlatform::IOS:
            return IOSAppId;
    }
    throw std::out_of_range("platform");
}

std::string AdmobPlatformClient::GetTestUnitId(Api::AdFormat format, const std::string& /*unitId*/) const {
    RequireFullScreenOrBanner(format);
    switch (format) {
        case Api::AdFormat::Banner:
            return "ca-app-pub-3940256099942544/6300978111";
        case Api::AdFormat::Interstitial:
            return "ca-app-pub-3940256099942544/1033173712";
        default:
            return "ca-app-pub-3940256099942544/5224354917";
    }
}

namespace {
std::mutex g_testIdsMutex;
std::map<std::string, std::string> g_testIds;

// A GUID's 32 hexadecimal digits without dashes, cut to 16: only the random bits matter here.
std::string NewTestId() {
    // One generator per thread, so drawing needs no lock of its own.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    // The mask keeps four bits, 0 to 15, which is exactly the index range of the digits.
    for (int i = 0; i < 16; ++i) id += digits[random() & 0xF];
    return id;
}
}  // namespace

std::string ApplovinPlatformClient::GetTestUnitId(Api::AdFormat format, const std::string& unitId) const {
    const std::string key = Api::ToString(format) + "_" + unitId;
    // Lookup and insert share one lock, so racing callers with the same format and unit get the
    // same id. It stays the same until ResetForTests clears the map.
    std::lock_guard lock(g_testIdsMutex);
    auto it = g_testIds.find(key);
    if (it == g_testIds.end()) it = g_testIds.emplace(key, NewTestId()).first;
    return it->second;
}

void ApplovinPlatformClient::ResetForTests() {
    std::lock_guard lock(g_testIdsMutex);
    g_testIds.clear();
}

}  // namespace MorrowMediation::Clients
