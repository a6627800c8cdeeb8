#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Foundation/Settings/DeploymentValues.h"
#include "PackagesTestKit.h"

namespace packages_test {
namespace {

using Foundation::Settings::DeploymentValues;

class DeploymentValuesTest : public PackagesTest {
protected:
    void SetUp() override {
        StartEngine();
        unsetenv(DeploymentValues::EnvironmentVariable);
    }
    void TearDown() override {
        unsetenv(DeploymentValues::EnvironmentVariable);
        PackagesTest::TearDown();
    }
    std::filesystem::path Write(const std::string& text) {
        auto path = folder_.path() / "deployment.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeploymentValuesTest, WithoutAFileTheFakeDefaultsApply) {
    const DeploymentValues values = DeploymentValues::Current();
    EXPECT_EQ(values.TermsOfServiceUrl, "https://example.invalid/terms");
    EXPECT_EQ(values.PrivacyPolicyUrl, "https://example.invalid/privacy");
    EXPECT_EQ(values.AdjustAppToken.size(), 12u);
    EXPECT_EQ(values.AppsFlyerDevKey.size(), 22u);
    EXPECT_EQ(console().Size(), 0u);
}

TEST_F(DeploymentValuesTest, TheFileNamedByTheEnvironmentSuppliesTheValues) {
    const auto path = Write(R"({"termsOfServiceUrl": "https://publisher.test/terms",
                               "privacyPolicyUrl": "https://publisher.test/privacy",
                               "adjustAppToken": "abc123def456", "appsFlyerDevKey": "K1234567890123456789ab"})");
    setenv(DeploymentValues::EnvironmentVariable, path.c_str(), 1);
    const DeploymentValues values = DeploymentValues::Current();
    EXPECT_EQ(values.TermsOfServiceUrl, "https://publisher.test/terms");
    EXPECT_EQ(values.PrivacyPolicyUrl, "https://publisher.test/privacy");
    EXPECT_EQ(values.AdjustAppToken, "abc123def456");
    EXPECT_EQ(values.AppsFlyerDevKey, "K1234567890123456789ab");
}

TEST_F(DeploymentValuesTest, MissingOrMistypedKeysKeepTheirDefault) {
    const auto values =
        DeploymentValues::LoadFrom(Write(R"({"adjustAppToken": 42, "privacyPolicyUrl": "p"})"));
    EXPECT_EQ(values.PrivacyPolicyUrl, "p");
    EXPECT_EQ(values.AdjustAppToken, DeploymentValues{}.AdjustAppToken);
    EXPECT_EQ(values.TermsOfServiceUrl, DeploymentValues{}.TermsOfServiceUrl);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Warning, "adjustAppToken"));
}

TEST_F(DeploymentValuesTest, AnUnreadableFileKeepsEveryDefaultAndSaysSo) {
    const auto broken = DeploymentValues::LoadFrom(Write("{ not json"));
    EXPECT_EQ(broken.TermsOfServiceUrl, DeploymentValues{}.TermsOfServiceUrl);
    const auto missing = DeploymentValues::LoadFrom(folder_.path() / "absent.json");
    EXPECT_EQ(missing.AppsFlyerDevKey, DeploymentValues{}.AppsFlyerDevKey);
    EXPECT_EQ(console().Count(Engine::LogType::Error), 2u);
}

}  // namespace
}  // namespace packages_test
