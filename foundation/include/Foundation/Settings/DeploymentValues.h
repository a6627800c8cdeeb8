#pragma once

#include <filesystem>
#include <string>

namespace Foundation::Settings {

// Values that belong to a deployment, not to the source: the publisher's terms and privacy pages, the
// Adjust app token and the AppsFlyer developer key. They come from the JSON file named by the
// environment variable SORVEX_DEPLOYMENT_FILE:
//     { "termsOfServiceUrl": "...", "privacyPolicyUrl": "...", "adjustAppToken": "...",
//       "appsFlyerDevKey": "..." }
// Without the variable, for a missing key, or a key that is not text, the fake default stays; an
// unreadable file keeps every default and writes one error line to the engine's console.
struct DeploymentValues {
    static constexpr const char* EnvironmentVariable = "SORVEX_DEPLOYMENT_FILE";

    std::string TermsOfServiceUrl = "https://example.invalid/terms";
    std::string PrivacyPolicyUrl = "https://example.invalid/privacy";
    std::string AdjustAppToken = "fakeadjust00";             // 12 lower-case letters and digits
    std::string AppsFlyerDevKey = "FakeAppsFlyerDevKey000";  // 22 letters and digits

    // Read once per engine from the file that the environment names.
    static DeploymentValues Current();
    static DeploymentValues LoadFromEnvironment();
    static DeploymentValues LoadFrom(const std::filesystem::path& file);

    static void ResetForTests();
};

}  // namespace Foundation::Settings
