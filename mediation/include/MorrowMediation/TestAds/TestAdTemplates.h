#pragma once

namespace MorrowMediation::TestAds {

// The packaged templates of the test ads, made of the headless UI (canvas, rect transforms, images,
// texts, buttons):
// - "Prefabs/BannerView": a canvas with the banner "BannerView" (image and button, pivot and anchors at
//   the bottom centre) and the hidden detail page "BannerDetailPage" with its close button "Button";
// - "Prefabs/FullScreenPage": a canvas with "Panel", which holds the texts "AdContent" and
//   "AdDescription", the buttons "TriggerFailToShowButton" and "TriggerClickButton" and, at the top
//   right, "CloseButton".
class TestAdTemplates {
public:
    static constexpr const char* BannerView = "Prefabs/BannerView";
    static constexpr const char* FullScreenPage = "Prefabs/FullScreenPage";

    // Registers both templates unless the game has packaged its own under these names. Main thread.
    static void Register();
};

}  // namespace MorrowMediation::TestAds
