/*
 * Starts the mediation layer against scripted ad networks, reports its state and then hands over
 * to the ad request chapter. The network scripts and the configuration endpoint have to be in
 * place before InitializeAsync, because start-up runs into both. Control returns here through a
 * completion flag that is polled while frames are stepped. The adaptive banner value is printed
 * before it is set, so the line shows what was stored earlier.
 */
#include "mediation_chapter.h"

#include "ad_requests_chapter.h"
#include "demo_frames.h"
#include "mediation_config_chapter.h"

#include <string>

#include "Engine/Debug.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/NativeMediation.h"
#include "Support/DotNet.h"

namespace {

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

}  // namespace

void RunMediationChapter() {
    using MorrowMediation::Core::MediationController;
    // The demo phone's Aps SDK fails to start, two frames after it was asked; AppLovin answers from
    // its own thread.
    Platform::Mediation::NativeMediation::SetNetworkScript(50030, Platform::Mediation::NetworkScript::Fails(2));
    Platform::Mediation::NativeMediation::SetNetworkScript(
        50027, Platform::Mediation::NetworkScript::Succeeds(3, Platform::DeliveryThread::Worker));

    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    Say("adaptive banner kept from an earlier run: " + Support::DotNet::FormatBool(mediation.AdaptiveBanner()));
    mediation.SetDebugMode(true);

    // A local of this function, so its endpoint object lives until the ad requests are done.
    MediationConfigChapter configuration;
    bool completed = false;
    mediation.InitializeAsync([&] { completed = true; });
    // If start-up does not end in time, the chapter stops here: no status lines, no ad requests
    // and no change to the adaptive banner.
    if (!StepFramesUntil([&] { return completed; })) {
        Engine::Debug::LogError("[demo] the mediation start-up did not end");
        return;
    }
    const auto& controller = MediationController::Instance();
    std::string started;
    for (const auto& [platform, client] : controller.Platforms()) {
        // The separator is added only once there is text, so a single network prints without a
        // comma.
        started += (started.empty() ? "" : ", ") + MorrowMediation::Api::ToString(platform);
    }
    Say("mediation " + MorrowMediation::Core::ToString(controller.State()) + " with " + started + "; app id " +
        controller.AppId() + ", test mode " + Support::DotNet::FormatBool(mediation.TestMode()) + ", pad " +
        Support::DotNet::FormatBool(mediation.IsPadDevice()));
    configuration.AfterStartUp();
    mediation.SetAdaptiveBanner(true);
    RunAdRequestsChapter();
}
