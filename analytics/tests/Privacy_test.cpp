/*
 * Tests the privacy module together with analytics: the stored answer, the events a press sends,
 * the dropping of sensitive events, and the web panel with its layout. An answer goes from a panel
 * button to PrivacyModule, which stores it when it changes, and on as an event to the Firebase
 * journal. Tests set their configuration and call Restart() before Load(), which brings both
 * modules up through the manifest and the load phases. Sent events are counted after a few frames.
 */
#include "AnalyticsFixture.h"
#include "Engine/CanvasScaler.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Prefabs.h"
#include "Engine/Screen.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/Settings/Injections.h"
#include "Platform/WebView/WebViewObject.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/PrivacyModule.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/WebUtil.h"

namespace AnalyticsTests {
namespace {

namespace A = Sorvex::Analysis;
using A::PrivacyAgreementType;
using A::PrivacyType;
using A::Service::PrivacyWebPanel;

// Starts the modules the way a game does, through the manifest, instead of building them by hand,
// so that PrivacyModule and the analytics module find each other in the registry.
class PrivacyTest : public AnalyticsTest {
protected:
    // Installs both modules, runs the two load phases in their order, then waits until analytics
    // has finished initializing. Call it after configure and Restart(); the tests rely on sends
    // going out soon after it returns.
    A::PrivacyModule& Load() {
        Foundation::GameServices::Manifest::Install(
            [] { Foundation::Settings::Injections::Inject({}); },
            {[] { return std::make_shared<A::Module::AnalysisModule>(); }, [] { return std::make_shared<A::PrivacyModule>(); }});
        engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
        privacy_ = Sorvex::Core::S::Resolve<A::PrivacyModule>();
        EXPECT_NE(privacy_, nullptr);
        auto* analysis = Sorvex::Core::S::Resolve<A::IAnalysis>();
        EXPECT_TRUE(PumpUntil([&] { return analysis->InitTask().IsCompleted(); }));
        // A few more frames after initialization let the start-up's own sends go out before a test
        // begins to count.
        Pump(4);
        return *privacy_;
    }
    // Counts exact name matches in the Firebase journal since the environment was started, so
    // results are running totals, not differences.
    static std::size_t Sent(const std::string& name) {
        std::size_t count = 0;
        for (const auto& event : FirebaseEventNames()) count += event == name ? 1 : 0;
        return count;
    }
    // Gives sends that follow a press or a change a few frames to reach the journal.
    void Settle() { Pump(3); }

    // Set by Load() and not owned here; the registry hands it out.
    A::PrivacyModule* privacy_ = nullptr;
};

TEST_F(PrivacyTest, ANewInstallCountsAsNotRefusedWithTheTermsUnanswered) {
    configure = [](A::Setting::AnalysisSetting& s) { s.PrivacySetting->PrivacyVersion = 1; };
    Restart();
    auto& privacy = Load();
    EXPECT_EQ(privacy.CurrentStatus(), Foundation::GameServices::Status::Initialized);
    // Not refused is not the same as answered: the stored version is 0 and the configured one is
    // 1, so the terms still count as unprocessed.
    EXPECT_FALSE(privacy.PrivacyIsRefused());
    EXPECT_EQ(privacy.PrivacyAgreedVersion(), 0.0f);
    EXPECT_FALSE(A::AnalysisExtension::PrivacyIsProcessed(privacy));
}

TEST_F(PrivacyTest, AnswersAreStoredOnChangeAndEachPressSendsItsEvent) {
    configure = [](A::Setting::AnalysisSetting& s) {
        s.PrivacySetting->PrivacyVersion = 2.5f;
        s.PrivacySetting->PrivacyType = PrivacyType::AgreeOrRefused;
    };
    Restart();
    auto& privacy = Load();
    // The module returns the interface, but the buttons belong to the concrete panel.
    auto* panel = dynamic_cast<PrivacyWebPanel*>(privacy.LoadPrivacyWeb());
    ASSERT_NE(panel, nullptr);
    // The user presses on the shown policy page.
    auto press = [&](Engine::Ref<Engine::Button>& button) {
        privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
        EXPECT_TRUE(button->Click());
    };

    // One action and the full state expected after it. The counts are totals since Load(), so a
    // row builds on the rows before it and their order cannot be changed.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool hasKey;
        bool refused;
        float version;
        std::size_t agrees, declines;
    };
    // A change of the answer stores it and sends one event; a press sends one more. Agreeing on a
    // new install changes nothing, so only the press counts: 1 agree, no key, version 0. The first
    // refusal is both, 0 to 2 declines. Writing the same value adds nothing, refusing again adds
    // the press, 2 to 3, and agreeing later is both again, 1 to 3 agrees.
    const std::vector<Step> steps = {
        {"agree on a new install", [&] { press(panel->AgreeButton); }, false, false, 0.0f, 1, 0},
        {"refuse", [&] { press(panel->RefuseButton); }, true, true, 2.5f, 1, 2},
        {"the game writes the same value", [&] { privacy.SetPrivacyIsRefused(true); }, true, true, 2.5f, 1, 2},
        {"refuse again", [&] { press(panel->RefuseButton); }, true, true, 2.5f, 1, 3},
        {"agree later", [&] { press(panel->AgreeButton); }, true, false, 2.5f, 3, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Settle();
        EXPECT_EQ(Engine::PlayerPrefs::HasKey("privacyIsAgreed"), step.hasKey);
        EXPECT_EQ(privacy.PrivacyIsRefused(), step.refused);
        // The static query must give the same answer as the instance.
        EXPECT_EQ(A::PrivacyModule::IsPrivacyRefused(), step.refused);
        EXPECT_EQ(privacy.PrivacyAgreedVersion(), step.version);
        EXPECT_EQ(Sent("privacy_agree"), step.agrees);
        EXPECT_EQ(Sent("privacy_decline"), step.declines);
    }
}

TEST_F(PrivacyTest, SensitiveEventsAreDroppedAfterARefusal) {
    auto& privacy = Load();
    // Set through the privacy module, not on analytics, so this also shows that the refusal gets
    // from one module to the other.
    privacy.SetPrivacyIsRefused(true);
    auto* analysis = Sorvex::Core::S::Resolve<A::IAnalysis>();
    // The second argument marks the event as sensitive; a refusal stops just those, and
    // "open_event" still goes out.
    analysis->SendEvent("secret_event", true, {});
    analysis->SendEvent("open_event", false, {});
    Settle();
    EXPECT_EQ(Sent("secret_event"), 0u);
    EXPECT_EQ(Sent("open_event"), 1u);
}

// The margin is the button group's height times a scale blended linearly between width and height.
// For 1080x960 at match 0.5 that is 1 * 0.5 + 0.5 * 0.5 = 0.75, and 0.75 * 220 = 165; a
// logarithmic blend would give about 155. The match is clamped to 0..1 first, and the result is
// cut to whole pixels, not rounded.
TEST_F(PrivacyTest, BottomMarginTable) {
    struct Case {
        const char* what;
        PrivacyType type;
        float match;
        int width, height;
        // Empty when the type has no button group to measure, as for the cast value 5.
        std::optional<int> bottom;
    };
    // Template: reference 1080x1920, inform group 160 high, choosing group 220 high.
    const std::vector<Case> cases = {
        {"match width", PrivacyType::DefaultAgree, 0.0f, 540, 1920, 80},      // 0.5 * 160
        {"match height", PrivacyType::DefaultAgree, 1.0f, 540, 960, 80},      // 0.5 * 160
        {"blend", PrivacyType::AgreeOrRefused, 0.5f, 1080, 960, 165},         // 0.75 * 220
        {"clamped above", PrivacyType::AgreeOrRefused, 1.7f, 1080, 960, 110}, // as match 1
        {"clamped below", PrivacyType::AgreeOrRefused, -0.3f, 720, 3840, 146}, // as match 0: 146.67 truncated
        {"unknown type", static_cast<PrivacyType>(5), 0.0f, 1080, 1920, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own template, and it is destroyed at the end of the round, so no
        // changed scaler or setting carries over.
        Engine::GameObject* object = PrivacyWebPanel::BuildDefaultTemplate();
        auto* panel = object->GetComponent<PrivacyWebPanel>();
        auto setting = std::make_shared<A::Setting::PrivacySetting>();
        setting->PrivacyType = c.type;
        // No module is loaded here, so the panel gets its setting by hand; the button group is
        // chosen by the type in it.
        panel->PrivacySetting = setting;
        object->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight = c.match;
        EXPECT_EQ(A::PrivacyModule::BottomMargin(*panel, c.width, c.height), c.bottom);
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(PrivacyTest, OpeningAPageStylesThePanelByTypeAndLeavesRoomForTheButtons) {
    struct Case {
        PrivacyType type;
        PrivacyAgreementType page;
        bool chooseShown;
        std::string url;
        int bottom;
    };
    // At 540x960 both axes are half the 1080x1920 reference, so the scale is 0.5 whatever the
    // match: 220 gives 110 and 160 gives 80. Type and page together choose the visible buttons,
    // but the type alone chooses the margin.
    const std::vector<Case> cases = {
        {PrivacyType::AgreeOrRefused, PrivacyAgreementType::PrivacyPolicy, true, "https://example.invalid/privacy", 110},
        // The inform-only buttons, but the margin still comes from the choosing group.
        {PrivacyType::AgreeOrRefused, PrivacyAgreementType::TermsOfService, false, "https://example.invalid/terms", 110},
        {PrivacyType::DefaultAgree, PrivacyAgreementType::PrivacyPolicy, false, "https://example.invalid/privacy", 80},
    };
    for (const Case& c : cases) {
        configure = [&c](A::Setting::AnalysisSetting& s) { s.PrivacySetting->PrivacyType = c.type; };
        Restart();
        // Set before the page is opened, because the margin is worked out from the screen size.
        Engine::Screen::SetResolution(540, 960);
        auto& privacy = Load();
        auto* panel = dynamic_cast<PrivacyWebPanel*>(privacy.OpenPrivacyWeb(c.page));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->AgreeOrRefuseButtonContainer->gameObject()->activeSelf(), c.chooseShown);
        // Exactly one of the two groups is shown, so the flags are opposites.
        EXPECT_EQ(panel->DefaultAgreeButtonContainer->gameObject()->activeSelf(), !c.chooseShown);
        EXPECT_EQ(panel->CurrentPanelState(), Sorvex::Core::UI::PanelState::Enter);
        auto* view = Sorvex::Core::Utils::WebUtil::CurrentWebViewObject();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->LoadedURLs().back(), c.url);
        // The margins are optional and stay empty until set, so this has to hold before they are
        // read below.
        ASSERT_TRUE(view->Margins());
        EXPECT_EQ(view->Margins()->bottom, c.bottom);
        EXPECT_TRUE(view->Margins()->relative);

        bool closed = false;
        // Comparing the sender checks two things at once: the event was raised, and it was raised
        // by this panel.
        panel->AddOnCloseEvent([&](A::IPrivacyWeb* sender) { closed = sender == panel; });
        // The shown group's close button (for the terms under AgreeOrRefused: the inform-only one).
        Engine::Button* close = c.chooseShown ? panel->agreeOrRefusedCloseButton.get() : panel->defaultAgreeCloseButton.get();
        EXPECT_TRUE(close->Click());
        EXPECT_TRUE(closed);
        EXPECT_FALSE(Sorvex::Core::Utils::WebUtil::WebViewIsDisplaying());
        EXPECT_EQ(panel->CurrentPanelState(), Sorvex::Core::UI::PanelState::Exit);
        // Closing is not an answer: nothing is stored, so the question stays open.
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("privacyIsAgreed"));
        // A left panel is shown again by the next open.
        EXPECT_EQ(privacy.OpenPrivacyWeb(c.page), panel);
        EXPECT_EQ(panel->CurrentPanelState(), Sorvex::Core::UI::PanelState::Enter);
        // An unknown page is refused with an exception, not with a null panel, even while a panel
        // is already loaded.
        EXPECT_THROW(privacy.OpenPrivacyWeb(static_cast<PrivacyAgreementType>(7)), std::out_of_range);
    }
}

TEST_F(PrivacyTest, ReleaseThenLoadMakesAFreshPanelWithFreshSubscriptions) {
    configure = [](A::Setting::AnalysisSetting& s) { s.PrivacySetting->PrivacyType = PrivacyType::AgreeOrRefused; };
    Restart();
    auto& privacy = Load();
    privacy.ReleasePrivacyWeb();  // nothing loaded: nothing happens
    auto* first = dynamic_cast<PrivacyWebPanel*>(privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy));
    ASSERT_NE(first, nullptr);
    // Ref turns false once its object is destroyed, so it can be tested after the release, when
    // the raw pointer must not be used.
    Engine::Ref<PrivacyWebPanel> firstRef(first);
    privacy.ReleasePrivacyWeb();
    EXPECT_FALSE(Sorvex::Core::Utils::WebUtil::WebViewIsDisplaying());
    // The object is looked at after a frame has run, which gives the destruction time to finish.
    Pump();
    EXPECT_FALSE(firstRef);
    // The new pointer is not compared with the old one, as the allocator may reuse the address;
    // the emptied Ref is the proof that the first panel is gone.
    auto* second = dynamic_cast<PrivacyWebPanel*>(privacy.LoadPrivacyWeb());
    ASSERT_NE(second, nullptr);
    // Until it is released, loading or opening again returns the same panel and does not build
    // another.
    EXPECT_EQ(privacy.LoadPrivacyWeb(), second);
    EXPECT_EQ(privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy), second);
    EXPECT_TRUE(second->RefuseButton->Click());
    Settle();
    // A subscription left over or made twice would send the press event more than once and raise
    // the count above 2.
    EXPECT_EQ(Sent("privacy_decline"), 2u);  // the change and the press, once each
}

TEST_F(PrivacyTest, ATemplateWithoutThePanelComponentGivesNone) {
    // Registered before anything is loaded, under the name the panel is created from, so the
    // module gets an object that lacks the component.
    Engine::Prefabs::Register("PrivacyWebPanel", [] { return Engine::GameObject::Create("PrivacyWebPanel"); });
    auto& privacy = Load();
    EXPECT_EQ(privacy.LoadPrivacyWeb(), nullptr);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Error,
                                       "预制体 PrivacySetting.PrivacyWebPanel 上没有组件 <PrivacyWebPanel>"));
    // Opening goes through the same failed load: it returns null and leaves no web view on the
    // screen.
    EXPECT_EQ(privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy), nullptr);
    EXPECT_FALSE(Sorvex::Core::Utils::WebUtil::WebViewIsDisplaying());
}

}  // namespace
}  // namespace AnalyticsTests
