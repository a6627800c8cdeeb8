#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Debug/CommandBridge.h"
#include "MorrowMediation/Debug/CommandUri.h"
#include "MorrowMediation/Monitor/AdMonitor.h"
#include "MorrowMediation/Monitor/PlacementRequestGate.h"
#include "Platform/Mediation/NativeMediation.h"

namespace mediation_test {
namespace {

using MorrowMediation::Core::MediationController;
using MorrowMediation::Core::MediationLog;
using MorrowMediation::Debug::CommandBridge;
using MorrowMediation::Debug::CommandUri;
using MorrowMediation::Monitor::AdMonitor;
using MorrowMediation::Monitor::AdMonitorMode;
using MorrowMediation::Monitor::PlacementRequestGate;
using ::Platform::Mediation::NativeMediation;

class CommandBridgeTest : public MediationTest, public ::testing::WithParamInterface<const char*> {
protected:
    void StartPackage() {
        EngineSetup setup;
        setup.identifier = GetParam();
        setup.debugBuild = false;  // logging starts off, so "/show_log" shows
        Start(setup);
        MediationController::Instance().SetDebugBuild(false);
        MediationController::CommandBridge();  // the bridge becomes the channel's receiver
    }
    // Sent from the Java side's thread while the main thread runs frames.
    std::optional<std::string> FromJava(const std::string& command) {
        std::future<std::optional<std::string>> reply = NativeMediation::SendFromJavaThread(command);
        while (reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready) Step();
        return reply.get();
    }
    static std::string Raised(const std::string& command) {
        try {
            CommandBridge::HandleCommand(command);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }
};

TEST(CommandUriTest, ReadsAbsoluteUrisOnly) {
    const auto uri = CommandUri::Parse("ORIN://Cmd/change_placement_request_state?placement_id=p%201&state=2&x=a+b&x=c");
    ASSERT_TRUE(uri.has_value());
    EXPECT_EQ(uri->scheme, "orin");
    EXPECT_EQ(uri->authority, "cmd");
    EXPECT_EQ(uri->path, "/change_placement_request_state");
    EXPECT_EQ(uri->Query("placement_id"), "p 1");
    EXPECT_EQ(uri->Query("state"), "2");
    EXPECT_EQ(uri->Query("x"), "a b,c");
    EXPECT_EQ(uri->Query("none"), std::nullopt);
    EXPECT_EQ(CommandUri::Parse("orin://cmd:8080/a")->authority, "cmd:8080");
    EXPECT_EQ(CommandUri::Parse("orin://cmd")->path, "");
    for (const char* bad : {"/show_log", "show_log", "1orin://cmd/x", "orin://cmd/a b", "orin://cmd/%zz",
                            "orin://c d/x", "orin://cmd:80x/a", "://cmd/x", "orin://cmd/x?a=%2"}) {
        EXPECT_FALSE(CommandUri::Parse(bad).has_value()) << bad;
    }
}

TEST_P(CommandBridgeTest, AnswersOnTheMainThread) {
    StartPackage();
    EXPECT_EQ(CommandBridge::HandleCommand(std::nullopt), std::nullopt);
    EXPECT_EQ(CommandBridge::HandleCommand(std::string()), "");
    EXPECT_EQ(CommandBridge::HandleCommand("loopback"), "loopback");
    EXPECT_EQ(CommandBridge().Echo("loopback "), std::nullopt);

    for (const char* ignored : {"http://cmd/show_log", "orin://other/show_log", "orin://cmd", "not a uri",
                                "orin://cmd/cs_level_indexes", "orin://cmd/unknown"}) {
        EXPECT_EQ(CommandBridge::HandleCommand(std::string(ignored)), std::nullopt) << ignored;
    }
    EXPECT_FALSE(MediationLog::IsEnabled());
    EXPECT_EQ(CommandBridge::HandleCommand("orin://cmd/show_log"), std::nullopt);
    EXPECT_TRUE(MediationLog::IsEnabled());
    // The receive line is written once the log is on.
    EXPECT_FALSE(HasLine("CommandBridge -> Engine receive message from Android, command = [orin://cmd/show_log]"));
    CommandBridge::HandleCommand("orin://cmd/cs_level_indexes");
    EXPECT_TRUE(HasLine("CommandBridge -> Engine receive message from Android, command = [orin://cmd/cs_level_indexes]"));

    const auto dump = nlohmann::json::parse(CommandBridge::HandleCommand("orin://cmd/read_mediation_config").value());
    EXPECT_EQ(dump["version_code"], 2175);
}

TEST_P(CommandBridgeTest, ChangesTheMonitorModeOrRaisesTheTypeError) {
    StartPackage();
    EXPECT_EQ(CommandBridge::HandleCommand("orin://cmd/change_ad_monitor_mode?type=1"), std::nullopt);
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::TemplateAd);
    for (const char* bad : {"orin://cmd/change_ad_monitor_mode?type=7", "orin://cmd/change_ad_monitor_mode?type=x",
                            "orin://cmd/change_ad_monitor_mode", "orin://cmd/change_ad_monitor_mode?type=-1"}) {
        EXPECT_EQ(Raised(bad), "Please check " + std::string(bad) + " for type.");
    }
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::TemplateAd);
}

TEST_P(CommandBridgeTest, SetsThePlacementRequestStates) {
    StartPackage();
    const std::string base = "orin://cmd/change_placement_request_state?placement_id=p1&state=";
    CommandBridge::HandleCommand(base + "0");
    EXPECT_TRUE(PlacementRequestGate::IsPaused("p1"));
    CommandBridge::HandleCommand(base + "2");
    EXPECT_TRUE(PlacementRequestGate::IsResumedOnce("p1"));
    CommandBridge::HandleCommand(base + "1");
    EXPECT_TRUE(PlacementRequestGate::IsNotPaused("p1"));
    EXPECT_FALSE(PlacementRequestGate::IsResumedOnce("p1"));
    CommandBridge::HandleCommand(base + "0");
    CommandBridge::HandleCommand(base + "9");
    CommandBridge::HandleCommand("orin://cmd/change_placement_request_state?placement_id=p1");
    EXPECT_TRUE(PlacementRequestGate::IsPaused("p1"));
    // A state without a placement is the placement map's error; an unknown state reads no placement.
    EXPECT_EQ(Raised("orin://cmd/change_placement_request_state?state=1"), "Value cannot be null. (Parameter 'key')");
    EXPECT_EQ(Raised("orin://cmd/change_placement_request_state?state=9"), "");
}

TEST_P(CommandBridgeTest, CommandsFromTheJavaThreadRunOnMainAndErrorsReachTheJavaSide) {
    StartPackage();
    EXPECT_EQ(FromJava("loopback"), "loopback");
    EXPECT_EQ(FromJava("orin://cmd/show_log"), std::nullopt);
    EXPECT_TRUE(MediationLog::IsEnabled());
    const std::optional<std::string> dump = FromJava("orin://cmd/read_mediation_config");
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(nlohmann::json::parse(*dump)["version_name"], "7.5.0-beta.3");
    EXPECT_EQ(FromJava("orin://cmd/change_placement_request_state?placement_id=p2&state=0"), std::nullopt);
    EXPECT_TRUE(PlacementRequestGate::IsPaused("p2"));

    EXPECT_EQ(FromJava("orin://cmd/change_ad_monitor_mode?type=x"), std::nullopt);
    const auto errors = NativeMediation::Journal().Entries("JavaException");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].args["message"], "Please check orin://cmd/change_ad_monitor_mode?type=x for type.");
    const auto replies = NativeMediation::Journal().Entries("EngineReply");
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies[0].args["reply"], "loopback");
}

TEST_P(CommandBridgeTest, AFailedReloadIsRaisedOnTheMainThread) {
    EngineSetup setup;
    setup.identifier = GetParam();
    // No configuration domain: every refresh fails.
    setup.settings = R"({"appId":"a-111~i-222","platforms":[
        {"platformId":50002,"androidVersionName":"22.0.0","metaKeys":{"android":"admob-key"}}]})";
    Start(setup);
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    Step(10);
    const std::size_t before = Exceptions().size();
    EXPECT_EQ(FromJava("orin://cmd/reload_mediation_config"), std::nullopt);
    Step(5);
    const auto exceptions = Exceptions();
    ASSERT_EQ(exceptions.size(), before + 1);
    EXPECT_NE(exceptions.back().text.find("请在Mediation配置面板配置 广告配置接口域名"), std::string::npos);
    EXPECT_TRUE(NativeMediation::Journal().Entries("JavaException").empty());
}

INSTANTIATE_TEST_SUITE_P(Packages, CommandBridgeTest, ::testing::Values("com.sorvex.demo.inner", "com.sorvex.demo"),
                         [](const auto& info) { return info.index == 0 ? std::string("Debug") : std::string("Release"); });

}  // namespace
}  // namespace mediation_test
