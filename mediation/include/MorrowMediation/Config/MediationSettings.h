#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Core/NativePlatform.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Config {

enum class UsageLanguage : std::int32_t { En = 0, ZhHans = 1, ZhHant = 2, De = 3, Es = 4, Fr = 5, Ja = 6, Ko = 7 };

// One localised text of the iOS app-tracking prompt.
struct UsageDescription {
    UsageLanguage language = UsageLanguage::En;
    std::string displayName;
    std::string localizationName;
    std::string content;
};
SORVEX_SERIALIZABLE(UsageDescription, language, displayName, localizationName, content)

// A network's app key per system and its extra start-up arguments.
struct MetaKeys {
    std::string android;
    std::string iOS;
    std::string extraArguments;
};
SORVEX_SERIALIZABLE(MetaKeys, android, iOS, extraArguments)

// One network of the settings file; the all-zero record stands for an absent entry.
struct PlatformEntry {
    Api::Platform platformId = Api::Platform::CoreFramework;
    std::string androidVersionName;
    std::string iosVersionName;
    MetaKeys metaKeys;

    // The SDK version for the system ("" for any other kind).
    const std::string& VersionNameFor(Core::NativePlatform platform) const;
};
SORVEX_SERIALIZABLE(PlatformEntry, platformId, androidVersionName, iosVersionName, metaKeys)

// The build-time settings file "morrow_mediation_config" of the ad-mediation engine.
class MediationSettings {
public:
    static constexpr const char* ResourceName = "morrow_mediation_config";
    static constexpr const char* MissingMessage =
        "Mediation morrow_mediation_config.json 不存在, 请按照集成文档在Mediation配置面板配置所有必要信息";
    static constexpr const char* BlankMessage =
        "Mediation morrow_mediation_config.json content is null or empty or white space";

    MediationSettings();

    std::string appId;
    std::string adsConfigDomain;
    std::string appStoreUrl;
    bool localizeUserTrackingUsageDescriptionSetting = true;
    std::vector<UsageDescription> userTrackingUsageDescriptions;
    std::vector<PlatformEntry> platforms;

    static std::vector<UsageDescription> DefaultUsageDescriptions();

    // Synchronous load of the resource (main thread). Without throwOnError a missing or blank file
    // gives defaults; a text that does not parse always raises the parser's error.
    static std::shared_ptr<MediationSettings> Load(bool throwOnError);
    // Loads the resource through the engine's asynchronous load and parses with throwOnError: the
    // task faults when the file is missing, blank or does not parse. Main thread.
    static Tasks::Task<std::shared_ptr<MediationSettings>> LoadAsync();
    // hasAsset false: no resource was found.
    static std::shared_ptr<MediationSettings> Parse(bool hasAsset, std::string_view text, bool throwOnError);

    // The app id for the system; blank raises "请在Mediation配置面板配置 {0} AppId".
    std::string GetAppId(Core::NativePlatform platform) const;
    // The first entry with that id, or the all-zero record.
    PlatformEntry GetPlatform(Api::Platform platformId) const;
    // Entries in file order whose id is not 0 and whose SDK version for the system is not empty.
    std::vector<PlatformEntry> GetEnabledPlatforms(Core::NativePlatform platform) const;
};
SORVEX_SERIALIZABLE(MediationSettings, appId, adsConfigDomain, appStoreUrl, localizeUserTrackingUsageDescriptionSetting,
                    userTrackingUsageDescriptions, platforms)

}  // namespace MorrowMediation::Config
