/*
 * Gives the settings records their text and validity checks, and builds the default settings that
 * are put in the SettingStore. AnalysisSetting gathers the answers of its nested records: its
 * IsValid asks Adjust and AppsFlyer, and its ToString prints the records one after another.
 * Provide fills a new object and Register hands one to the store. Keys and tokens go through
 * MaskSecret on their way into text.
 */
#include <string>

#include "Blank.h"
#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Foundation/Settings/DeploymentValues.h"
#include "Platform/Facebook/FB.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"
#include "Support/DotNet.h"

namespace Sorvex::Analysis::Setting {

using Foundation::GameServices::ToString;

namespace {

// A null name means the enum value is outside the known range; its number is printed, so an
// unexpected value still shows up in the text.
std::string NumberOr(int value, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(value);
}

// The platform is asked for only when an engine exists; without one the answer is false.
bool OnIPhone() {
    if (!Engine::GameEngine::Exists()) return false;
    return Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
}

}  // namespace

// Shows at most two characters, and the fixed four stars do not give away the length: "abcdef"
// becomes "ab****". Up to four characters are hidden whole, as two of them would be half the
// secret or more. Empty stays empty, so a missing value can be told from a hidden one.
std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return {};
    if (secret.size() <= 4) return "****";
    return std::string(secret.substr(0, 2)) + "****";
}

std::string ToString(TickType type) {
    // The enum's number is the index, so the order here must follow the enum and the bound below
    // must follow the array's length.
    static const char* names[] = {"FirstOpenTime", "FirstInstallTime", "LastUpdateTime", "FirstSendTime"};
    const int value = static_cast<int>(type);
    return NumberOr(value, value >= 0 && value < 4 ? names[value] : nullptr);
}

std::string ToString(AdjustEnvironment environment) {
    const int value = static_cast<int>(environment);
    return NumberOr(value, value == 0 ? "Sandbox" : value == 1 ? "Production" : nullptr);
}

std::string ToString(AdjustLogLevel level) {
    static const char* names[] = {"Verbose", "Debug", "Info", "Warn", "Error", "Assert", "Suppress"};
    const int value = static_cast<int>(level);
    // This enum is read as starting at 1, hence the shift: 1 gives "Verbose", 7 gives "Suppress",
    // and 0 or 8 is printed as a number.
    return NumberOr(value, value >= 1 && value <= 7 ? names[value - 1] : nullptr);
}

std::string ConfigKeyValue::ToString() const {
    // The Setting:: prefix is needed: inside a member named ToString, the plain name finds the
    // member and not the namespace's functions.
    return "Key：" + Key.value_or("") + " Util " + Setting::ToString(TickType) + " " + std::to_string(Duration) +
           " hours.";
}

std::string PrivacySetting::ToString() const {
    return std::string("PrivacyType: ") + Analysis::ToString(PrivacyType) +
           "\nPrivacyVersion: " + Support::DotNet::FormatFloat(PrivacyVersion) +
           "\n TermsOfServiceUrl: " + TermsOfServiceUrl.value_or("") +
           "\n PrivacyPolicyUrl: " + PrivacyPolicyUrl.value_or("");
}

std::string FirebaseSetting::ToString() const {
    // An absent list prints "null" and an empty one "[]"; two entries a and b print "[a,b]".
    std::string campaigns = "null";
    if (extraCampaigns) {
        campaigns = "[";
        for (std::size_t i = 0; i < extraCampaigns->size(); ++i) {
            if (i != 0) campaigns += ',';
            campaigns += (*extraCampaigns)[i];
        }
        campaigns += ']';
    }
    return " LogLevel: " + Foundation::GameServices::ToString(LogLevel) + ",extraCampaigns: " + campaigns;
}

std::string FacebookSetting::ToString() const {
    const ::Platform::Facebook::FacebookSettings sdk = ::Platform::Facebook::FB::Settings();
    // Shows the first id alone, while AnalysisSetting::IsValid checks the whole list. The empty
    // test is needed because front() on an empty vector is undefined.
    std::string appId = sdk.AppIds.empty() ? std::string() : sdk.AppIds.front();
    return "LogLevel:" + Foundation::GameServices::ToString(LogLevel) + ",Facebook AppId: " + appId +
           ",FacebookClientToken:" + MaskSecret(sdk.ClientToken);
}

bool AdjustSetting::IsValid() const {
    return !detail::IsBlank(AppToken);
}

std::string AdjustSetting::ToString() const {
    return "AppToken: " + MaskSecret(AppToken.value_or("")) + "\n LogLevel: " +
           Foundation::GameServices::ToString(LogLevel) + "\n AdjustLogLevel: " + Setting::ToString(AdjustLogLevel) +
           "\n AdjustEnvironment: " + Setting::ToString(AdjustEnvironment);
}

// DevKey is needed on every platform, AppId just on the iPhone player, so the same record can be
// valid on Android and not there.
bool AppsFlyerSetting::IsValid() const {
    if (!DevKey || DevKey->empty()) return false;
    if (OnIPhone() && (!AppId || AppId->empty())) return false;
    return true;
}

// An absent DevKey prints the fixed text, but one that is present and empty masks to nothing.
// AppId is printed in full.
std::string AppsFlyerSetting::ToString() const {
    return "LogLevel: " + Foundation::GameServices::ToString(LogLevel) +
           ", DevKey: " + (DevKey ? MaskSecret(*DevKey) : std::string("未配置")) +
           ", AppId: " + (AppId ? *AppId : std::string("未配置"));
}

// One empty or "0" Facebook id fails the whole setting, even beside good ones; an empty id list
// passes. After that both the Adjust and AppsFlyer records must exist and be valid. The pointer
// tests come first so that a null record gives false and is not dereferenced. The other nested
// records are not checked.
bool AnalysisSetting::IsValid() const {
    for (const std::string& appId : ::Platform::Facebook::FB::Settings().AppIds) {
        if (appId.empty() || appId == "0") {
            Engine::Debug::LogError("Facebook SDK has invalidate appId.");
            return false;
        }
    }
    return AdjustSetting && AdjustSetting->IsValid() && AppsFlyerSetting && AppsFlyerSetting->IsValid();
}

namespace {
// Lets ToString print a setting whose nested records are partly null.
template <class Record>
std::string TextOf(const std::shared_ptr<Record>& record) {
    return record ? record->ToString() : std::string("null");
}
}  // namespace

std::string AnalysisSetting::ToString() const {
    std::string text = PackageModuleSettings::ToString();
    text.append("\n PrivacySetting:\n ").append(TextOf(PrivacySetting)).append("\n");
    text.append(" FirebaseSetting:\n   ").append(TextOf(FirebaseSetting)).append("\n");
    text.append("FacebookSetting: ").append(TextOf(FacebookSetting)).append("\n");
    text.append("AdjustSetting:\n").append(TextOf(AdjustSetting)).append("\n");
    text.append("AppsFlyerSetting:\n").append(TextOf(AppsFlyerSetting)).append("\n");
    text.append("PeriodicReportConfiguration:");
    // An absent list and an empty one print the same: the heading with nothing after it.
    if (PeriodicReportConfiguration) {
        for (const ConfigKeyValue& entry : *PeriodicReportConfiguration) text.append("\n").append(entry.ToString());
    }
    return text;
}

}  // namespace Sorvex::Analysis::Setting

namespace Foundation::Settings {

// Builds a new object on each call, so a caller may change its copy before registering it. The
// nested records are written through without a null check, so the AnalysisSetting constructor must
// have created them.
std::shared_ptr<Sorvex::Analysis::Setting::AnalysisSetting> AnalysisSettingProvider::Provide() {
    namespace S = Sorvex::Analysis::Setting;
    const DeploymentValues deployment = DeploymentValues::Current();
    auto settings = std::make_shared<S::AnalysisSetting>();
    settings->AutoInit = true;
    settings->Enable = true;
    settings->LogLevel = static_cast<GameServices::LogLevel>(30);
    settings->Debug = false;
    settings->PeriodicReportConfiguration = std::vector<S::ConfigKeyValue>{};
    settings->PrivacySetting->PrivacyType = Sorvex::Analysis::PrivacyType::DefaultAgree;
    settings->PrivacySetting->PrivacyVersion = 1;
    // The URLs here and the Adjust and AppsFlyer keys below come from the deployment values; the
    // other fields are fixed in this function.
    settings->PrivacySetting->TermsOfServiceUrl = deployment.TermsOfServiceUrl;
    settings->PrivacySetting->PrivacyPolicyUrl = deployment.PrivacyPolicyUrl;
    settings->FirebaseSetting->LogLevel = GameServices::LogLevel::All;
    settings->FirebaseSetting->Enable = true;
    settings->FirebaseSetting->extraCampaigns = std::vector<std::string>{};
    settings->FacebookSetting->LogLevel = GameServices::LogLevel::All;
    settings->FacebookSetting->Enable = true;
    settings->AdjustSetting->AdjustEnvironment = S::AdjustEnvironment::Production;
    settings->AdjustSetting->Enable = true;
    settings->AdjustSetting->AppToken = deployment.AdjustAppToken;
    settings->AdjustSetting->LogLevel = GameServices::LogLevel::All;
    settings->AdjustSetting->AdjustLogLevel = S::AdjustLogLevel::Verbose;
    settings->AppsFlyerSetting->LogLevel = GameServices::LogLevel::All;
    settings->AppsFlyerSetting->DevKey = deployment.AppsFlyerDevKey;
    settings->AppsFlyerSetting->Enable = true;
    // Present but empty: ToString prints nothing after the label, and AppsFlyerSetting::IsValid
    // accepts it off the iPhone player only.
    settings->AppsFlyerSetting->AppId = std::string();
    return settings;
}

void AnalysisSettingProvider::Register() {
    GameServices::SettingStore::RegisterSettings(Provide());
}

}  // namespace Foundation::Settings
