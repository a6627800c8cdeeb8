/*
 * Scripts the answers of the simulated phone and its SDKs, then plays a game's part against the
 * attribution and privacy packages. PrepareAttributionPhone has to run before those packages
 * start, because they pick up the scripted answers from the platform classes.
 * RunAttributionChapter later steps frames until answers have come in, and checks the outcome in
 * the journals of Adjust, AppsFlyer and Firebase. The privacy part comes last and changes an
 * answer that outlives the run.
 */
#include "attribution_chapter.h"

#include <string>

#include "Engine/Debug.h"
#include "Platform/Adjust/Adjust.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/AppsFlyer/AppsFlyer.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Analytics.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/IPrivacy.h"
#include "Sorvex/Analysis/PrivacyModule.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"
#include "Sorvex/Core/S.h"
#include "Support/DotNet.h"
#include "demo_frames.h"

namespace {

namespace A = Sorvex::Analysis;
namespace AS = Sorvex::Analysis::Service;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// One paid interstitial, as the user-value extension reports it.
struct DemoAdRevenue final : AS::IAdRevenue {
    std::optional<std::string> Source() const override { return std::string("applovin_max_sdk"); }
    // Read together with RevenueCurrency: 0.0125 USD, a little over one cent for this one ad.
    double RevenueAmount() const override { return 0.0125; }
    std::string RevenueCurrency() const override { return "USD"; }
    std::string RevenueNetworkName() const override { return "AdMob"; }
    std::string RevenueUnit() const override { return "demo_interstitial"; }
    std::string Placement() const override { return "level_end"; }
};

}  // namespace

void PrepareAttributionPhone() {
    Platform::Facebook::FacebookScript facebook = Platform::Facebook::FB::Script();
    facebook.deferredUrl = "https://fb.me/demo-deferred";
    // The campaign name travels in the query of this target, here spring_sale, and differs from
    // the names given to the other platforms, so the log shows whose answer was used.
    facebook.deferredTargetUrl = "analysis://authority?campaign=spring_sale&adset=video_a&ad=ad_7";
    facebook.deferredFrames = 3;
    Platform::Facebook::FB::SetScript(facebook);

    // A referrer longer than two pieces, with an emoji where the first piece would end.
    std::string referrer = "utm_source=google-play&utm_medium=organic&utm_campaign=gp_campaign_42&gclid=";
    while (Support::DotNet::Utf16Length(referrer) < 99) referrer += 'x';
    // The text before the padding is 76 units long, so 23 letters bring it to 99. The emoji then
    // takes units 100 and 101, and a cut after exactly 100 units would split its surrogate pair.
    referrer += "\xF0\x9F\x8E\xAE";  // a game controller: two UTF-16 units
    while (Support::DotNet::Utf16Length(referrer) < 230) referrer += 'y';
    Platform::Android::JavaBridge::ScriptReferrer({true, referrer, std::nullopt, 4});
    // The same campaign name as utm_campaign in the referrer above, so the two Google Play sources
    // agree.
    Platform::Android::JavaBridge::ScriptStatic("com.game.util.firebase.referrer.CampaignClient", "getCampaign",
                                                std::string("gp_campaign_42"));

    Platform::Adjust::AdjustAttribution adjust;
    adjust.network = "Unattributed";
    adjust.campaign = "adj_winter";
    adjust.adgroup = "ag_1";
    adjust.creative = "";
    adjust.trackerName = "Unattributed";
    adjust.trackerToken = "abc123";
    Platform::Adjust::Adjust::SetScript({adjust, 5});

    // The payload is JSON text in a raw string, so its quotes need no escapes. It mixes types on
    // purpose of the format: is_first_launch is a boolean and orig_cost a number, the rest are
    // strings.
    Platform::AppsFlyer::AppsFlyer::SetScript(
        {R"({"af_status":"Non-organic","media_source":"demo_network","campaign":"af_summer","adset":"set_1","install_time":"2024-01-01 00:00:00.000","is_first_launch":true,"orig_cost":0.25})",
         std::nullopt, 6});
}

void RunAttributionChapter() {
    auto* attribution = Sorvex::Core::S::Resolve<A::AttributeModule>();
    auto* privacy = Sorvex::Core::S::Resolve<A::IPrivacy>();
    if (attribution == nullptr || privacy == nullptr) {
        Say("the attribution or privacy package is not registered");
        return;
    }

    // By now the platforms have answered, so the answer comes at once (Facebook ranks first).
    auto campaign = attribution->GetCampaign();
    // The condition is tested before any frame is stepped, so an answer that is already there
    // costs no time.
    StepFramesUntil([&] { return campaign.IsCompleted(); });
    Say("GetCampaign answered " + campaign.Result().value_or("none"));
    // The result is not tested: after the default ten seconds the chapter goes on and lists
    // whatever reports have arrived.
    StepFramesUntil([] { return Platform::AppsFlyer::AppsFlyer::Journal().Count("onConversionDataSuccess") > 0; });
    for (const AS::CampaignObj& obj : attribution->CampaignObjs()) {
        Say(std::string("campaign report: ") + AS::ToString(obj.Platform) +
            (obj.CampaignState == AS::CampaignState::Cached ? " (stored in an earlier run) " : " (this run) ") +
            obj.Campaign.value_or("none"));
    }
    Say("best campaign now: " + attribution->GetCampaignDirectly().value_or("none"));
    Say("client id: " + A::Utils::ApplicationExtension::GetClientId().value_or("none"));

    attribution->TrackEvent("lvl5tk", "level_5_reached");
    attribution->TrackTransaction("iap_purchase", "iaptk1", "GPA.0000-demo", 4.99, "USD");
    attribution->TrackRevenue("ad_revenue_total", "revtk1", 0.35, "USD");
    attribution->TrackAdRevenue(std::make_shared<DemoAdRevenue>());
    // The numbers come from the platforms' journals rather than from the calls above, so they show
    // what reached the SDKs.
    Say("Adjust got " + std::to_string(Platform::Adjust::Adjust::Journal().Count("trackEvent")) + " events and " +
        std::to_string(Platform::Adjust::Adjust::Journal().Count("trackAdRevenue")) + " ad revenue; AppsFlyer " +
        std::to_string(Platform::AppsFlyer::AppsFlyer::Journal().Count("sendEvent")) + " events and " +
        std::to_string(Platform::AppsFlyer::AppsFlyer::Journal().Count("AdRevenue.logAdRevenue")) + " ad revenue");

    // The referrer event goes out on its own schedule, so frames are stepped until Firebase's
    // journal holds it. If it does not come in time, the loop below simply prints nothing.
    StepFramesUntil([] {
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) {
            if (entry.args["name"] == "analysis_referrer") return true;
        }
        return false;
    });
    for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) {
        if (entry.args["name"] != "analysis_referrer") continue;
        for (const auto& parameter : entry.args["parameters"]) {
            // The pieces are string parameters. lib_net_status is a string too but carries no
            // piece, so it is passed over by name.
            if (parameter["type"] != "string" || parameter["name"] == "lib_net_status") continue;
            const std::string piece = parameter["value"];
            // Counted in UTF-16 units, not bytes: the emoji is four bytes in UTF-8 but counts as
            // two here.
            Say("analysis_referrer " + parameter["name"].get<std::string>() + ": " +
                std::to_string(Support::DotNet::Utf16Length(piece)) + " UTF-16 units");
        }
    }

    // The privacy page: the user answers the other way than last time.
    const bool wasRefused = privacy->PrivacyIsRefused();
    Say(std::string("privacy: refused ") + (wasRefused ? "yes" : "no") + ", answered version " +
        Support::DotNet::FormatFloat(privacy->PrivacyAgreedVersion()) + " of " +
        Support::DotNet::FormatFloat(privacy->PrivacyVersion()));
    // The cast gives null both when no page was opened and when the page is of another panel type,
    // so one test covers both.
    auto* panel = dynamic_cast<AS::PrivacyWebPanel*>(privacy->OpenPrivacyWeb(A::PrivacyAgreementType::PrivacyPolicy));
    if (panel == nullptr) {
        Say("the privacy page could not be shown");
        return;
    }
    // wasRefused was read before the page opened and must stay the old answer: it picks the button
    // here and words the report below, while PrivacyIsRefused is asked again for the new state.
    Engine::Ref<Engine::Button>& button = wasRefused ? panel->AgreeButton : panel->RefuseButton;
    if (button) button->Click();
    StepFramesUntil([] { return true; });
    Say(std::string("privacy page answered: ") + (wasRefused ? "agree" : "refuse") + "; refused now " +
        (privacy->PrivacyIsRefused() ? "yes" : "no"));
    // The page is released last, and panel is not used after this point.
    privacy->ReleasePrivacyWeb();
}
