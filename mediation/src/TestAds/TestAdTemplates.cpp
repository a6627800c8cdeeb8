/*
 * Builds the object trees for the test banner and the test full-screen page in code, and registers
 * their builder functions as prefabs. Both builders start from a canvas root and hang elements
 * under it through small helpers, which create their objects through Element. The builders return
 * just the root, so the parts below it can be told apart by the names given here.
 */
#include "MorrowMediation/TestAds/TestAdTemplates.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/Color.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Prefabs.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "Engine/Vector2.h"

namespace MorrowMediation::TestAds {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// Callers fill this with positional braces, so the field order is part of its use. The defaults
// put the anchors on opposite corners with no added size, so an element given {} covers its
// parent.
struct Placement {
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{0, 0};
};

GameObject* Element(const char* name, GameObject* parent, const Placement& placement) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->pivot = placement.pivot;
    rect->anchoredPosition = placement.position;
    rect->sizeDelta = placement.size;
    if (parent != nullptr) object->transform()->SetParent(parent->transform(), false);
    return object;
}

void Fill(GameObject* object, Color color) {
    object->AddComponent<Engine::Image>()->color = color;
}

Engine::Text* Label(GameObject* parent, const char* name, std::string text, int fontSize, Color color,
                    const Placement& placement = {}) {
    GameObject* object = Element(name, parent, placement);
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    // Keeps the text from catching touches meant for the button behind it.
    label->raycastTarget = false;
    return label;
}

GameObject* ButtonElement(GameObject* parent, const char* name, Color color, const char* caption,
                          const Placement& placement) {
    GameObject* object = Element(name, parent, placement);
    Fill(object, color);
    object->AddComponent<Engine::Button>();
    Label(object, "Text", caption, 40, Color{1, 1, 1, 1});
    return object;
}

// The banner uses order 90 and the full-screen page 100, so the page is drawn above the banner.
GameObject* CanvasRoot(const char* name, int sortingOrder) {
    GameObject* root = Element(name, nullptr, {});
    root->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

constexpr Color White{1, 1, 1, 1};

GameObject* BuildBanner() {
    GameObject* root = CanvasRoot("BannerView", 90);
    // Sized and placed by the banner view component; bottom centre so its margins read upwards.
    GameObject* banner = Element("BannerView", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 168}});
    Fill(banner, Color{0.5f, 0.5f, 0.5f, 1});
    banner->AddComponent<Engine::Button>();
    Label(banner, "Text", "Test Banner", 44, White);

    GameObject* detail = Element("BannerDetailPage", root, {});
    Fill(detail, Color{0.95f, 0.95f, 0.95f, 1});
    Label(detail, "Text", "Banner detail page", 56, Color{0.2f, 0.2f, 0.2f, 1},
          {{0.1f, 0.45f}, {0.9f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Anchor and pivot share the top right corner. The offset of -40 puts the right edge 40 units
    // inside, so on a page 1080 wide the button spans 920 to 1040.
    ButtonElement(detail, "Button", Color{0.35f, 0.35f, 0.35f, 1}, "X", {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}});
    detail->SetActive(false);
    return root;
}

GameObject* BuildFullScreenPage() {
    GameObject* root = CanvasRoot("FullScreenPage", 100);
    GameObject* panel = Element("Panel", root, {});
    Fill(panel, Color{0.1f, 0.13f, 0.22f, 0.96f});
    Label(panel, "AdContent", "", 52, White, {{0.08f, 0.55f}, {0.92f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Label(panel, "AdDescription", "", 48, Color{1, 0.84f, 0.25f, 1},
          {{0.08f, 0.42f}, {0.92f, 0.52f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ButtonElement(panel, "TriggerFailToShowButton", Color{0.75f, 0.22f, 0.2f, 1}, "Fail to show",
                  {{0.5f, 0.22f}, {0.5f, 0.22f}, {0.5f, 0.5f}, {0, 0}, {640, 130}});
    // The two buttons sit a tenth of the panel height apart, at 0.32 and 0.22. They are 130 high,
    // so they stay clear of each other when the panel is taller than 1300.
    ButtonElement(panel, "TriggerClickButton", Color{0.2f, 0.45f, 0.85f, 1}, "Click",
                  {{0.5f, 0.32f}, {0.5f, 0.32f}, {0.5f, 0.5f}, {0, 0}, {640, 130}});
    ButtonElement(panel, "CloseButton", Color{0.4f, 0.4f, 0.4f, 1}, "X", {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}});
    return root;
}

}  // namespace

// Keys already present are left alone, so calling this again, or after another prefab took a key,
// replaces nothing.
void TestAdTemplates::Register() {
    if (!Engine::Prefabs::Contains(BannerView)) Engine::Prefabs::Register(BannerView, &BuildBanner);
    if (!Engine::Prefabs::Contains(FullScreenPage)) Engine::Prefabs::Register(FullScreenPage, &BuildFullScreenPage);
}

}  // namespace MorrowMediation::TestAds
