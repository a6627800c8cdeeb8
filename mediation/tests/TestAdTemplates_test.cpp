/*
 * Checks the UI trees that the test ad templates register by name. One test starts the mediation
 * fixture and registers the templates. It then instantiates each one and looks up its parts by
 * path, checking their components and anchoring. Later steps depend on earlier ones: a second
 * full-screen page is compared with the first, and a game-made banner then replaces the registered
 * one.
 */
#include <gtest/gtest.h>

#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Prefabs.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "MediationTestKit.h"
#include "MorrowMediation/TestAds/TestAdTemplates.h"

namespace mediation_test {
namespace {

using Engine::GameObject;
using MorrowMediation::TestAds::TestAdTemplates;

// The path is relative to root, with slashes between levels. A path that finds nothing gives null
// instead of a crash here, so a test can assert on a missing part.
GameObject* Child(GameObject* root, const char* path) {
    Engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

class TestAdTemplatesTest : public MediationTest {};

TEST_F(TestAdTemplatesTest, EachInstanceIsANewTreeWithTheNamedParts) {
    Start();
    TestAdTemplates::Register();

    GameObject* banner = Engine::Prefabs::Instantiate(TestAdTemplates::BannerView);
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->GetComponent<Engine::Canvas>(), nullptr);
    GameObject* view = Child(banner, "BannerView");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetComponent<Engine::Button>(), nullptr);
    EXPECT_NE(view->GetComponent<Engine::Image>(), nullptr);
    auto* rect = view->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->pivot, (Engine::Vector2{0.5f, 0}));
    EXPECT_EQ(rect->anchorMin, (Engine::Vector2{0.5f, 0}));
    GameObject* detail = Child(banner, "BannerDetailPage");
    ASSERT_NE(detail, nullptr);
    // The detail page starts inactive, yet the path lookup above must still reach it and its
    // button.
    EXPECT_FALSE(detail->activeSelf());
    EXPECT_NE(Child(banner, "BannerDetailPage/Button")->GetComponent<Engine::Button>(), nullptr);

    GameObject* page = Engine::Prefabs::Instantiate(TestAdTemplates::FullScreenPage);
    ASSERT_NE(page, nullptr);
    for (const char* text : {"Panel/AdContent", "Panel/AdDescription"}) {
        ASSERT_NE(Child(page, text), nullptr) << text;
        EXPECT_NE(Child(page, text)->GetComponent<Engine::Text>(), nullptr) << text;
    }
    for (const char* button : {"Panel/TriggerFailToShowButton", "Panel/TriggerClickButton", "Panel/CloseButton"}) {
        ASSERT_NE(Child(page, button), nullptr) << button;
        EXPECT_NE(Child(page, button)->GetComponent<Engine::Button>(), nullptr) << button;
    }
    auto* close = Child(page, "Panel/CloseButton")->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(close->anchorMin, (Engine::Vector2{1, 1}));
    EXPECT_EQ(close->pivot, (Engine::Vector2{1, 1}));

    // A second instance shares nothing with the first.
    GameObject* second = Engine::Prefabs::Instantiate(TestAdTemplates::FullScreenPage);
    // Distinct pointers alone would not rule out shared children, so the next two lines write text
    // into the second page and expect the first page's text to stay empty.
    ASSERT_NE(second, page);
    Child(second, "Panel/AdContent")->GetComponent<Engine::Text>()->SetText("second");
    EXPECT_EQ(Child(page, "Panel/AdContent")->GetComponent<Engine::Text>()->text(), "");

    // A template the game packaged under the name is kept.
    Engine::Prefabs::Register(TestAdTemplates::BannerView, [] { return GameObject::Create("GameBanner"); });
    // Order matters: the game's factory has already replaced the banner registered at the top, so
    // this repeated call must leave it alone. If it overwrote the entry, the name below would not
    // be GameBanner.
    TestAdTemplates::Register();
    EXPECT_EQ(Engine::Prefabs::Instantiate(TestAdTemplates::BannerView)->name(), "GameBanner");
}

}  // namespace
}  // namespace mediation_test
