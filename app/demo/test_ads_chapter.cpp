#include "test_ads_chapter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "demo_frames.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/Prefabs.h"
#include "Engine/Screen.h"
#include "Engine/Text.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Monitor/AdMonitor.h"
#include "MorrowMediation/Monitor/PlacementRequestGate.h"
#include "MorrowMediation/TestAds/TestAdTemplates.h"
#include "Platform/Mediation/NativeMediation.h"
#include "Renderer/Picture.h"
#include "Renderer/ScreenRenderer.h"
#include "Support/DotNet.h"

namespace {

using Platform::Mediation::NativeMediation;

// The Java-side tool sends from its own thread; the engine answers on the main thread, which keeps
// stepping frames meanwhile.
std::optional<std::string> SendFromJava(const std::string& command) {
    std::future<std::optional<std::string>> reply = NativeMediation::SendFromJavaThread(command);
    StepFramesUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    std::optional<std::string> answer = reply.get();
    std::printf("[test ads] %s -> %s\n", command.c_str(), answer ? answer->c_str() : "(nothing)");
    return answer;
}

void SetText(Engine::GameObject* root, const char* path, std::string text) {
    if (Engine::Transform* found = root->transform()->Find(path)) {
        if (auto* label = found->gameObject()->GetComponent<Engine::Text>()) label->SetText(std::move(text));
    }
}

// The rewarded test page as it looks two seconds into its countdown.
void PictureOfARewardedTestAd() {
    MorrowMediation::TestAds::TestAdTemplates::Register();
    Engine::GameObject* page = Engine::Prefabs::Instantiate(MorrowMediation::TestAds::TestAdTemplates::FullScreenPage);
    if (page == nullptr) return;
    SetText(page, "Panel/AdContent", "激励视频广告\n广告平台：Applovin\n广告单元：demo-reward-unit");
    SetText(page, "Panel/AdDescription", "2秒后回调展示记录");
    const auto folder = Engine::GameEngine::Get().Options().persistentDataPath / "screens";
    std::filesystem::create_directories(folder);
    const auto png = folder / "test_ad_reward.png";
    // The canvases only: the debug box's documents of the earlier chapters stay out of the picture.
    Renderer::Picture picture(Engine::Screen::width(), Engine::Screen::height());
    picture.Clear(Engine::Color{0, 0, 0, 1});
    Renderer::ScreenRenderer::DrawCanvases(picture);
    if (picture.SavePng(png)) {
        std::printf("[test ads] picture of a rewarded test ad: %s\n", png.string().c_str());
    }
    Engine::Object::DestroyImmediate(page);
}

}  // namespace

void RunTestAdsChapter() {
    using MorrowMediation::Monitor::AdMonitor;
    // The bridge answers once the engine's class-wide values are made.
    MorrowMediation::Core::MediationController::CommandBridge();
    SendFromJava("loopback");
    SendFromJava("orin://cmd/show_log");
    SendFromJava("orin://cmd/change_ad_monitor_mode?type=1");
    // The demo is a release package: the mode is held for this run only and the monitor stays off.
    std::printf("[test ads] monitor mode %d, on %s, test ads %s\n", static_cast<int>(AdMonitor::Mode()),
                Support::DotNet::FormatBool(AdMonitor::IsOn()).c_str(),
                Support::DotNet::FormatBool(AdMonitor::IsTemplateMode()).c_str());
    SendFromJava("orin://cmd/change_ad_monitor_mode?type=x");
    for (const auto& entry : NativeMediation::Journal().Entries("JavaException")) {
        std::printf("[test ads] Java side caught: %s\n", entry.args["message"].get<std::string>().c_str());
    }
    SendFromJava("orin://cmd/change_placement_request_state?placement_id=reward_main&state=2");
    std::printf("[test ads] reward_main resumed once: %s\n",
                Support::DotNet::FormatBool(MorrowMediation::Monitor::PlacementRequestGate::IsResumedOnce("reward_main"))
                    .c_str());
    SendFromJava("orin://cmd/read_mediation_config");
    SendFromJava("orin://cmd/change_ad_monitor_mode?type=0");
    PictureOfARewardedTestAd();
}
