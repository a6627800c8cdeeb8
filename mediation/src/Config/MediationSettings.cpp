/*
 * Loads the mediation settings from a JSON text asset in the engine's resources and answers
 * questions about app ids and ad platforms. The blocking and the coroutine load both hand their
 * asset to Parse, which decides between an error, default settings and overlaying the JSON on the
 * defaults. The queries then read the loaded members without changing them.
 */
#include "MorrowMediation/Config/MediationSettings.h"

#include <stdexcept>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "MorrowMediation/Core/AppIdParser.h"
#include "MorrowMediation/Core/MediationCommon.h"

namespace MorrowMediation::Config {

namespace {
// VersionNameFor returns a reference, so its fallback needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& PlatformEntry::VersionNameFor(Core::NativePlatform platform) const {
    switch (platform) {
        case Core::NativePlatform::Android:
            return androidVersionName;
        case Core::NativePlatform::IOS:
            return iosVersionName;
    }
    // Reached when the value matches neither case, for example a number cast to the enum.
    return Empty();
}

MediationSettings::MediationSettings() : userTrackingUsageDescriptions(DefaultUsageDescriptions()) {}

std::vector<UsageDescription> MediationSettings::DefaultUsageDescriptions() {
    return {
        {UsageLanguage::En, "User Tracking Usage Description (en)", "en",
         "This uses device info for more personalized ads and content"},
        {UsageLanguage::ZhHans, "Chinese, Simplified (zh-Hans)", "zh-Hans", "我们使用设备信息来提供个性化的广告和内容。"},
        {UsageLanguage::ZhHant, "Chinese, Traditional (zh-Hant)", "zh-Hant", "我們使用設備信息來提供個性化的廣告和內容。"},
        {UsageLanguage::Fr, "French (fr)", "fr",
         "Cela permet d'utiliser les informations du téléphone pour afficher des contenus publicitaires plus "
         "pertinents."},
        {UsageLanguage::De, "German (de)", "de", "Dies benutzt Gerätinformationen für relevantere Werbeinhalte"},
        {UsageLanguage::Ja, "Japanese (ja)", "ja",
         "これはユーザーデータをもとに、より関連性の高い広告コンテンツをお客様に提供します"},
        {UsageLanguage::Ko, "Korean (ko)", "ko", "보다 개인화된 광고 및 콘텐츠를 위해 기기 정보를 사용합니다."},
        {UsageLanguage::Es, "Spanish (es)", "es",
         "Esto utiliza la información del dispositivo para anuncios y contenido más personalizados"},
    };
}

// The flag throwOnError covers a missing asset or blank text: either throws, or gives settings
// with just the defaults. Errors from reading the JSON reach the caller whatever the flag says.
std::shared_ptr<MediationSettings> MediationSettings::Parse(bool hasAsset, std::string_view text, bool throwOnError) {
    const char* message = nullptr;
    // A missing asset is tested first because its text is passed as an empty view, which would
    // otherwise be reported as blank.
    if (!hasAsset) {
        message = MissingMessage;
    } else if (Core::MediationCommon::IsBlank(text)) {
        message = BlankMessage;
    }
    if (message != nullptr) {
        if (throwOnError) throw std::runtime_error(message);
        return std::make_shared<MediationSettings>();
    }
    // Members the text lacks keep their defaults; a text that is not a JSON object raises the
    // serialiser's error.
    auto settings = std::make_shared<MediationSettings>();
    Engine::JsonUtility::FromJsonOverwrite(text, *settings);
    return settings;
}

std::shared_ptr<MediationSettings> MediationSettings::Load(bool throwOnError) {
    const auto asset = Engine::Resources::Load<Engine::TextAsset>(ResourceName);
    // The local pointer keeps the asset alive while Parse reads its text through a view.
    return Parse(asset != nullptr, asset ? std::string_view(asset->text()) : std::string_view(), throwOnError);
}

Tasks::Task<std::shared_ptr<MediationSettings>> MediationSettings::LoadAsync() {
    auto request = Engine::Resources::LoadAsync(ResourceName);
    auto awaiter = Async::Dispatcher::CoroutineExtensions::GetAwaiter(request);
    const Async::Dispatcher::LoadedAsset loaded = co_await awaiter;
    // The cast gives null for an asset of another type as well as for none, so both are reported
    // as missing. This path passes true and never falls back to defaults.
    const auto asset = std::dynamic_pointer_cast<Engine::TextAsset>(loaded);
    co_return Parse(asset != nullptr, asset ? std::string_view(asset->text()) : std::string_view(), true);
}

std::string MediationSettings::GetAppId(Core::NativePlatform platform) const {
    // The appId member is parsed for the platform asked for, and a blank result throws, so callers
    // never receive a blank id.
    std::string id = Core::AppIdParser::Parse(platform, appId);
    if (Core::MediationCommon::IsBlank(id)) {
        throw std::runtime_error("请在Mediation配置面板配置 " + Core::ToString(platform) + " AppId");
    }
    return id;
}

// Returns a copy of the first match. With no match the result is a default-constructed entry, not
// an error, so callers have to look at its contents.
PlatformEntry MediationSettings::GetPlatform(Api::Platform platformId) const {
    for (const auto& entry : platforms) {
        if (entry.platformId == platformId) return entry;
    }
    return {};
}

std::vector<PlatformEntry> MediationSettings::GetEnabledPlatforms(Core::NativePlatform platform) const {
    std::vector<PlatformEntry> enabled;
    for (const auto& entry : platforms) {
        // A platform counts as enabled when it has a version name for the given system: an entry
        // with just an Android version is listed for Android and left out for iOS. CoreFramework
        // is skipped even when it has one.
        if (entry.platformId != Api::Platform::CoreFramework && !entry.VersionNameFor(platform).empty()) {
            enabled.push_back(entry);
        }
    }
    return enabled;
}

}  // namespace MorrowMediation::Config
