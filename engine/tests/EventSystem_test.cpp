/*
 * Tests how a tap finds its target: raycasters report hits, the event system sorts them, and the
 * first one decides who is clicked. Helpers build canvases and buttons from pixel rects, while a
 * stub raycaster with a fixed hit lets the sort order be checked without a scene. The last test
 * covers quality levels and screen settings, which share only the fixture.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/EventSystems/EventSystem.h"
#include "Engine/EventSystems/GraphicRaycaster.h"
#include "Engine/Image.h"
#include "Engine/Object.h"
#include "Engine/QualitySettings.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Engine/Text.h"

using namespace Engine;
using namespace Engine::EventSystems;

namespace {

class PointerTest : public EngineTests::EngineTest {
protected:
    GameObject* MakeCanvas(const char* name, int sortingOrder) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    // A child in the given pixel rect of a 1080 x 1920 screen (anchored bottom-left, y up).
    GameObject* MakeButton(GameObject* parent, const char* name, Rect rect, int* clicks) {
        auto* go = GameObject::Create(name);
        go->SetParent(parent);
        auto* t = go->AddComponent<RectTransform>();
        // With both anchors and the pivot in the bottom-left corner, anchoredPosition is the
        // offset of the button's lower left corner and sizeDelta is its full size.
        t->anchorMin = {0, 0};
        t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        // The rect counts y down from the top, so it is flipped here: y 100 with height 100 gives
        // 1920 - 100 - 100 = 1720, the button's lower edge counted from the bottom.
        t->anchoredPosition = {rect.x, 1920 - rect.y - rect.height};
        t->sizeDelta = {rect.width, rect.height};
        go->AddComponent<Image>();
        // The listener keeps the pointer, so the counter must outlive the button.
        go->AddComponent<Button>()->onClick().AddListener([clicks] { ++*clicks; });
        return go;
    }
};

// Reports the same hit for any position. The hit's module points at the stub itself, which lets a
// test tell hits apart; a copy of the stub would still point at the first one, so tests use the
// stubs in place.
class FixedRaycaster final : public IRaycaster {
public:
    FixedRaycaster(int sortOrder, RaycastResult hit) : sortOrder_(sortOrder), hit_(hit) { hit_.module = this; }
    void Raycast(Vector2, std::vector<RaycastResult>& results) override { results.push_back(hit_); }
    int sortOrderPriority() const override { return sortOrder_; }
    int renderOrderPriority() const override { return 0; }

private:
    int sortOrder_;
    RaycastResult hit_;
};

}  // namespace

TEST_F(PointerTest, TapReachesTheTopHitOnly) {
    int below = 0;
    int above = 0;
    auto* low = MakeCanvas("Low", 0);
    auto* high = MakeCanvas("High", 5);
    MakeButton(low, "Below", {0, 0, 500, 500}, &below);
    MakeButton(high, "Above", {100, 100, 100, 100}, &above);

    // Both buttons cover (150, 150). The canvas with order 5 beats the one with order 0, and the
    // button below gets no click.
    EXPECT_EQ(EventSystem::Tap({150, 150})->name(), "Above");
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Outside the upper button, which starts at 100 on both axes, but inside the lower one, which
    // spans 0 to 500.
    EXPECT_EQ(EventSystem::Tap({50, 50})->name(), "Below");
    EXPECT_EQ(below, 1);
    EXPECT_EQ(EventSystem::Tap({900, 900}), nullptr);

    // A canvas group that stops raycasts hides its subtree; a label that is no target is passed over.
    high->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::Tap({150, 150})->name(), "Below");
    auto* label = GameObject::Create("Label");
    label->SetParent(low);
    label->AddComponent<Text>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Tap({150, 150})->name(), "Below");

    // Inside one canvas, the later sibling is nearer; a hit on a child clicks the nearest button above it.
    int later = 0;
    auto* cover = MakeButton(low, "Cover", {0, 0, 200, 200}, &later);
    auto* icon = GameObject::Create("Icon");
    icon->SetParent(cover);
    icon->AddComponent<RectTransform>();
    icon->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Tap({10, 10})->name(), "Cover");
    EXPECT_EQ(later, 1);

    Object::DestroyImmediate(low);
    Object::DestroyImmediate(high);
    // No frame is stepped after the two calls, so the raycasters must leave the list during
    // DestroyImmediate itself.
    EXPECT_TRUE(EventSystem::Raycasters().empty());
}

TEST_F(PointerTest, HitsSortByProviderThenOrderThenDistance) {
    auto hit = [](int order, int depth, float distance) {
        RaycastResult r;
        r.sortingOrder = order;
        r.depth = depth;
        r.distance = distance;
        return r;
    };
    // Registered in the order a, b, c, d but expected as b, c, d, a. The second has order 0
    // against 100 and wins by provider priority 1 alone. The first has depth 0 against 3 and so
    // comes last, even though its distance is 0 and the fourth's is 5.
    FixedRaycaster a(0, hit(100, 0, 0));
    FixedRaycaster b(1, hit(0, 0, 0));
    FixedRaycaster c(0, hit(100, 3, 0));
    FixedRaycaster d(0, hit(100, 3, 5));
    for (auto* r : {&a, &b, &c, &d}) EventSystem::Register(r);
    // If this added a second entry, the list below would hold five hits instead of four.
    EventSystem::Register(&a);  // once only
    const auto hits = EventSystem::RaycastAll({0, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].module, &b);  // higher provider priority wins over any order
    EXPECT_EQ(hits[1].module, &c);  // then depth
    EXPECT_EQ(hits[2].module, &d);  // then distance
    EXPECT_EQ(hits[3].module, &a);
    // The stubs are locals and the event system holds pointers to them, so they have to be taken
    // out before they go out of scope.
    for (auto* r : {&a, &b, &c, &d}) EventSystem::Unregister(r);
}

TEST_F(PointerTest, QualityAndScreenQueries) {
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    QualitySettings::SetNames({"A", "B"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);  // clamped into the new levels
    QualitySettings::IncreaseLevel();
    // Level 1 is the top of two levels, so the increase changes nothing.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetNames({});
    QualitySettings::DecreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    Screen::SetResolution(720, 1280, false);
    EXPECT_FALSE(Screen::fullScreen());
    // The call sets the size and the full-screen flag; the 60Hz is not among its arguments.
    EXPECT_EQ(Screen::currentResolution().ToString(), "720 x 1280 @ 60Hz");
}
