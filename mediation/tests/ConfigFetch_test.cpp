#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Config/AdConfigService.h"
#include "MorrowMediation/Config/ConfigQueryBuilder.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/ConfigEndpoint.h"
#include "Platform/Mediation/NativeMediation.h"
#include "Support/DotNet.h"
#include "Support/File.h"
#include "Support/FileFaults.h"

namespace mediation_test {
namespace {

using namespace std::chrono_literals;
using namespace MorrowMediation::Config;
using MorrowMediation::Core::MediationController;
using Platform::Mediation::ConfigEndpoint;
using Platform::Mediation::EndpointReply;

// A fetched document: one interstitial group, the server's view of the country.
constexpr const char* Fetched =
    R"({"status":"ok","errno":0,"data":{"app_id":"111","ip_country":"DE","controller":[
        {"app_placement_id":"inter_main","ad_style":"1","concurrent":1033,
         "ad":[{"platform_id":50002,"placement_app_id":"ca-app","placement_id":"ca-inter"}]}]}})";

class ConfigFetchTest : public MediationTest {
protected:
    void TearDown() override {
        MediationTest::TearDown();
        endpoint_.reset();
    }

    std::filesystem::path CachePath() const { return folder_.path() / "persistent" / "_cache_m"; }

    // Starts the engine and the controller; the start-up's own refresh meets the queued reply.
    void StartUp(const EngineSetup& setup = {}) {
        Start(setup);
        if (!endpoint_) endpoint_ = std::make_unique<ConfigEndpoint>(std::vector<std::string>{"config.example.test"});
        MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    }

    // Steps until the n-th "lib_ad_config_result" has been sent.
    const Event* WaitForResult(std::size_t n = 1) {
        for (int i = 0; i < 300; ++i) {
            std::size_t seen = 0;
            for (const Event& event : events_) {
                if (event.name == "lib_ad_config_result" && ++seen == n) return &event;
            }
            Step();
        }
        ADD_FAILURE() << "no lib_ad_config_result";
        return nullptr;
    }

    static std::string Text(const Event& event, const std::string& key) {
        for (const auto& parameter : event.parameters) {
            if (parameter.Key == key) return std::get<std::string>(parameter.Value);
        }
        return "<none>";
    }

    static std::vector<std::string> Keys(const Event& event) {
        std::vector<std::string> keys;
        for (const auto& parameter : event.parameters) keys.push_back(parameter.Key);
        return keys;
    }

    std::unique_ptr<ConfigEndpoint> endpoint_;
};

TEST_F(ConfigFetchTest, EachAnswerOfTheEndpointEndsInItsResultEvent) {
    struct Row {
        const char* name;
        std::optional<EndpointReply> reply;  // none: the endpoint is stopped (refused)
        const char* reason;                  // null: a success
        const char* settings = ThreeNetworks();
        bool cached = false;  // a successful fetch without data is still written
    };
    const std::string fail = R"({"status":"fail","errno":3})";
    const Row rows[] = {
        {"ok", EndpointReply::Document(Fetched), nullptr},
        {"fail errno 3", EndpointReply::Document(fail), "Error happened!errno:3"},
        {"500", EndpointReply::WithStatus(500), "HTTP 500"},
        {"garbage", EndpointReply::Garbage(), "[json.exception.parse_error.101] parse error"},
        {"cut", EndpointReply::Cut(Fetched), "Unable to read data from the transport connection."},
        {"empty", EndpointReply::Document(""), "Response content is null"},
        {"white space", EndpointReply::Document("  "), "Response parse failed!"},
        {"no data", EndpointReply::Document(R"({"status":"ok"})"), "null", ThreeNetworks(), true},
        {"time-out", EndpointReply::Delayed(3s, Fetched), "The operation has timed out."},
        {"refused", std::nullopt, "Connection refused"},
        {"no domain", EndpointReply::Document(Fetched), "请在Mediation配置面板配置 广告配置接口域名",
         R"({"appId":"a-111","adsConfigDomain":"  ","platforms":[{"platformId":50002,"androidVersionName":"1"}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        endpoint_.reset();
        events_.clear();
        Start({.settings = row.settings});
        endpoint_ = std::make_unique<ConfigEndpoint>(std::vector<std::string>{"config.example.test"});
        MediationConfigFetcher::SetTimeout(row.reply && row.reply->kind == EndpointReply::Kind::Delay ? 300ms : 5s);
        if (row.reply) {
            endpoint_->Enqueue(*row.reply);
        } else {
            endpoint_->Stop();
        }
        MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
        const Event* result = WaitForResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Text(*result, "isSuccess"), row.reason ? "false" : "true");
        if (row.reason == nullptr) {
            EXPECT_EQ(Keys(*result), (std::vector<std::string>{"load_time", "firstSend", "isSuccess", "cc"}));
            EXPECT_EQ(Text(*result, "cc"), "DE");
            EXPECT_EQ(Support::File::ReadAll(CachePath()), Fetched);  // byte for byte
            EXPECT_GT(MediationConfigFetcher::LastRefreshTime(), 0);
        } else {
            EXPECT_EQ(Keys(*result), (std::vector<std::string>{"load_time", "firstSend", "isSuccess", "reason"}));
            const std::string reason = Text(*result, "reason");
            EXPECT_EQ(reason.rfind(row.reason, 0), 0u) << reason;
            EXPECT_LE(Support::DotNet::Utf16Length(reason), 99u);
            EXPECT_EQ(std::filesystem::exists(CachePath()), row.cached);
            EXPECT_EQ(MediationConfigFetcher::LastRefreshTime() > 0, row.cached);
        }
        EXPECT_FALSE(MediationConfigFetcher::Refreshing());
        engine_.reset();
        std::filesystem::remove_all(folder_.path() / "persistent");
    }
}

TEST_F(ConfigFetchTest, FirstSendIsTrueOncePerInstallationAcrossRestarts) {
    StartUp();
    endpoint_->Enqueue(EndpointReply::Document(R"({"status":"ok","data":{"app_id":"111","controller":[]}})"));
    const Event* first = WaitForResult();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(*first, "firstSend"), "true");
    // An answer without a country sends neither cc nor reason.
    EXPECT_EQ(Keys(*first), (std::vector<std::string>{"load_time", "firstSend", "isSuccess"}));

    // A refresh that fails counts too.
    MediationController::Instance().DefaultAdService()->RefreshAndReport();
    const Event* second = WaitForResult(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(*second, "firstSend"), "false");

    engine_.reset();
    events_.clear();
    StartUp();
    const Event* afterRestart = WaitForResult();
    ASSERT_NE(afterRestart, nullptr);
    EXPECT_EQ(Text(*afterRestart, "firstSend"), "false");
}

TEST_F(ConfigFetchTest, QueryHasTheTwentyNamesInOrderAndEncodesEveryValue) {
    Platform::Mediation::NativeMediation::SetAppInfo({.brand = "Pixel 7/Pro (A&B)", .model = "型号 1+1=2"});
    StartUp();
    endpoint_->Enqueue(EndpointReply::Document(Fetched));
    ASSERT_NE(WaitForResult(), nullptr);
    const auto requests = endpoint_->Journal().Entries("GET");
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json& query = requests[0].args["query"];
    std::vector<std::string> names;
    for (const auto& pair : query) names.push_back(pair[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"app_id", "with_ecpm", "ad_app_pkg", "ad_app_code", "sdk_version_name",
                                               "sdk_version_code", "first_open_time", "ad_app_uid", "ad_app_brand",
                                               "ad_app_model", "ad_app_os", "ad_app_os_i", "phone_width",
                                               "phone_height", "ad_app_ver", "ad_app_cc", "ad_app_lang",
                                               "ad_app_net_status", "lib_ad_id", "test_mode"}));
    EXPECT_EQ(query[8][1], "Pixel 7/Pro (A&B)");
    EXPECT_EQ(query[9][1], "型号 1+1=2");
    EXPECT_EQ(query[16][1], "en_US");
    EXPECT_EQ(query[19][1], "0");

    EXPECT_EQ(ConfigQueryBuilder::Encode("Pixel 7/Pro (A&B)"), "Pixel%207%2FPro%20%28A%26B%29");
    EXPECT_EQ(ConfigQueryBuilder::Encode("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(ConfigQueryBuilder::Encode("é"), "%C3%A9");
    EXPECT_THROW(ConfigQueryBuilder("", "en").BuildQuery(), std::invalid_argument);
}

TEST_F(ConfigFetchTest, RefreshIsDueAfterThirtyMinutesAndNeverWhileOneRuns) {
    StartUp();
    endpoint_->Enqueue(EndpointReply::Document(Fetched));
    ASSERT_NE(WaitForResult(), nullptr);
    const std::int64_t now = MorrowMediation::Core::EpochTime::NowMillis();
    MediationConfigFetcher::SetLastRefreshTime(now - MediationConfigFetcher::RefreshInterval);
    EXPECT_FALSE(MediationConfigFetcher::ShouldRefresh());
    AdConfigService& service = *MediationController::Instance().DefaultAdService();
    service.RefreshIfDue();
    MediationConfigFetcher::SetLastRefreshTime(now - MediationConfigFetcher::RefreshInterval - 1);
    EXPECT_TRUE(MediationConfigFetcher::ShouldRefresh());

    endpoint_->Enqueue(EndpointReply::Document(Fetched));
    service.RefreshIfDue();
    EXPECT_TRUE(MediationConfigFetcher::Refreshing());
    EXPECT_FALSE(MediationConfigFetcher::ShouldRefresh());
    service.RefreshIfDue();  // refused while the first runs
    ASSERT_NE(WaitForResult(2), nullptr);
    EXPECT_FALSE(MediationConfigFetcher::Refreshing());
    Step(3);
    EXPECT_EQ(endpoint_->Requests(), 2u);
}

TEST_F(ConfigFetchTest, AFetchedConfigurationWaitsForTheNextStart) {
    StartUp();
    endpoint_->Enqueue(EndpointReply::Document(Fetched));
    ASSERT_NE(WaitForResult(), nullptr);
    // Run one keeps the default resource's groups.
    auto service = MediationController::Instance().DefaultAdService();
    ASSERT_EQ(service->UnitGroups().size(), 1u);
    EXPECT_EQ(service->UnitGroups()[0].PlacementId(), "reward_main");
    EXPECT_TRUE(HasLine("未发现Mediation缓存配置,读取缺省配置"));

    engine_.reset();
    StartUp();
    for (int i = 0; i < 30 && !MediationController::Instance().Settings(); ++i) Step();
    auto next = MediationController::Instance().DefaultAdService();
    ASSERT_EQ(next->UnitGroups().size(), 1u);
    EXPECT_EQ(next->UnitGroups()[0].PlacementId(), "inter_main");
    EXPECT_FALSE(HasLine("未发现Mediation缓存配置,读取缺省配置"));
    EXPECT_EQ(next->GetPlacementAppId(MorrowMediation::Api::Platform::Admob), "ca-app");
}

TEST_F(ConfigFetchTest, AWriteKilledPartWayLeavesTheOldCacheOrTheNew) {
    Start();
    Support::File::WriteAtomic(CachePath(), Fetched);
    endpoint_ = std::make_unique<ConfigEndpoint>(std::vector<std::string>{"config.example.test"});
    const std::string newer = R"({"status":"ok","data":{"app_id":"111","controller":[{"app_placement_id":"new"}]}})";
    endpoint_->Enqueue(EndpointReply::Document(newer));
    {
        Support::FileFaults::Scope faults;
        Support::FileFaults::KillAfterBytes(10, "_cache_m");
        MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
        // The "process" dies in the middle of writing the new answer.
        for (int i = 0; i < 100 && !Support::FileFaults::Killed(); ++i) Step();
        ASSERT_TRUE(Support::FileFaults::Killed());
    }
    // After the crash the old answer is there whole (or, had the rename happened, the new one).
    EXPECT_EQ(Support::File::ReadAll(CachePath()), Fetched);
}

}  // namespace
}  // namespace mediation_test
