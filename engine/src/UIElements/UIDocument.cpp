/*
 * Hosts a UI panel on a game object and routes screen pointer input to the right document. Refresh
 * feeds the panel its scale, size and time and then lays it out; it runs on enable, on each update
 * and before a press is tested. The static Send functions walk the documents from the topmost
 * down, and the document that takes a press is kept in a shared map by pointer id. Later moves and
 * the release of that pointer go to this holder, wherever the pointer is by then.
 */
#include "Engine/UIElements/UIDocument.h"

#include "PointerPath.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Object.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"

namespace Engine::UIElements {

// Gives the screen pixels per panel unit. A constant scale or reference resolution that is not
// positive falls back to 1.
float PanelSettings::ScaleFor(float screenWidth, float screenHeight) const {
    switch (scaleMode) {
        case PanelScaleMode::ConstantPixelSize:
        case PanelScaleMode::ConstantPhysicalSize: return constantScale > 0 ? constantScale : 1.0f;
        case PanelScaleMode::ScaleWithScreenSize: break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float wx = screenWidth / referenceResolution.x;
    const float wy = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case PanelScreenMatchMode::Expand: return std::min(wx, wy);
        case PanelScreenMatchMode::Shrink: return std::max(wx, wy);
        case PanelScreenMatchMode::MatchWidthOrHeight: {
            // Logarithmic blend, as the engine does.
            const float lw = std::log2(wx);
            const float lh = std::log2(wy);
            return std::exp2(lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
        }
    }
    return 1.0f;
}

UIDocument::UIDocument() : panel_(std::make_unique<Panel>()) {
    auto& root = panel_->visualTree();
    root.style().width = Length::Percent(100);
    root.style().height = Length::Percent(100);
    // Presses on no element of the document pass through to what lies below it.
    root.pickingMode = PickingMode::Ignore;
}

UIDocument::~UIDocument() = default;

void UIDocument::SetPanelSettings(std::shared_ptr<PanelSettings> settings) {
    settings_ = std::move(settings);
    panel_->SetStyleSheet(settings_ ? settings_->themeStyleSheet : nullptr);
    // Refreshing at once keeps the panel from showing the old scale until the next update.
    Refresh();
}

void UIDocument::SetVisualTreeAsset(std::shared_ptr<VisualTreeAsset> asset) {
    asset_ = std::move(asset);
    auto& root = panel_->visualTree();
    // The old tree goes first, so a null asset leaves the root empty instead of keeping the former
    // content.
    root.Clear();
    if (asset_) asset_->CloneTree(root);
    panel_->MarkDirty();
}

Vector2 UIDocument::ScreenToPanel(Vector2 screen) const {
    // Before a usable scale is set, dividing by 1 avoids a division by zero.
    const float s = panel_->scale() > 0 ? panel_->scale() : 1.0f;
    return {screen.x / s, screen.y / s};
}

void UIDocument::Refresh() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float scale = settings_ ? settings_->ScaleFor(w, h) : 1.0f;
    panel_->SetScale(scale);
    // The panel size is in panel units: a screen 1920 wide at scale 2 makes a panel 960 wide.
    panel_->SetSize({w / scale, h / scale});
    panel_->Tick(Time::realtimeSinceStartup());
    // Layout comes last so that it works with the new scale and size and with what the tick
    // changed.
    panel_->Layout();
}

void UIDocument::OnEnable() {
    Refresh();
}

void UIDocument::Update() {
    Refresh();
}

// Sorts active documents by their settings' order first and by their own order second. The stable
// sort keeps the found order on full ties. Hit tests must walk the list backwards to meet the
// topmost document first.
std::vector<UIDocument*> UIDocument::AllInDrawOrder() {
    auto docs = Object::FindObjectsOfType<UIDocument>();
    docs.erase(std::remove_if(docs.begin(), docs.end(), [](UIDocument* d) { return !d->isActiveAndEnabled(); }), docs.end());
    std::stable_sort(docs.begin(), docs.end(), [](UIDocument* a, UIDocument* b) {
        const float pa = a->settings_ ? a->settings_->sortingOrder : 0.0f;
        const float pb = b->settings_ ? b->settings_->sortingOrder : 0.0f;
        if (pa != pb) return pa < pb;
        return a->sortingOrder < b->sortingOrder;
    });
    return docs;
}

namespace {

// The document holding each pressed pointer.
std::map<int, Engine::Ref<UIDocument>>& Holders() {
    // Allocated once and not deleted, so it outlives static destruction. The process reset empties
    // the map instead of replacing it, which keeps the returned reference valid.
    static auto* holders = [] {
        auto* map = new std::map<int, Engine::Ref<UIDocument>>();
        Engine::GameEngine::RegisterProcessReset([map] { map->clear(); });
        return map;
    }();
    return *holders;
}

}  // namespace

PointerInput UIDocument::ToPanel(const PointerInput& screenInput) const {
    PointerInput input = screenInput;
    input.position = ScreenToPanel(screenInput.position);
    return input;
}

bool UIDocument::SendPointerDown(const PointerInput& screenInput) {
    auto docs = AllInDrawOrder();
    for (auto it = docs.rbegin(); it != docs.rend(); ++it) {
        UIDocument* doc = *it;
        // The pick below needs a current layout, since the tree or screen may have changed since
        // the last update.
        doc->Refresh();
        const PointerInput input = doc->ToPanel(screenInput);
        if (doc->panel().Pick(input.position) == nullptr) continue;
        // Recorded before the event is sent, so a move or release sent from within a handler
        // already finds its document.
        Holders()[screenInput.pointerId] = doc;
        doc->panel().SendPointerDown(input);
        return true;
    }
    return false;
}

void UIDocument::SendPointerMove(const PointerInput& screenInput) {
    const auto found = Holders().find(screenInput.pointerId);
    if (found != Holders().end()) {
        // If the holder no longer exists the move is dropped; it is not passed on to another
        // document.
        if (UIDocument* doc = found->second.get()) doc->panel().SendPointerMove(doc->ToPanel(screenInput));
        return;
    }
    // A move without a press goes to the topmost document under it.
    auto docs = AllInDrawOrder();
    for (auto it = docs.rbegin(); it != docs.rend(); ++it) {
        const PointerInput input = (*it)->ToPanel(screenInput);
        if ((*it)->panel().Pick(input.position) == nullptr) continue;
        (*it)->panel().SendPointerMove(input);
        return;
    }
}

void UIDocument::SendPointerUp(const PointerInput& screenInput) {
    const auto found = Holders().find(screenInput.pointerId);
    if (found == Holders().end()) return;
    // The copy outlives the erased entry. Erasing before the send lets a handler start a new press
    // with the same pointer id without having it wiped afterwards.
    Engine::Ref<UIDocument> holder = found->second;
    Holders().erase(found);
    if (UIDocument* doc = holder.get()) doc->panel().SendPointerUp(doc->ToPanel(screenInput));
}

// Sends press and release at one point and reports whether a document took the press, not whether
// anything reacted to it.
bool UIDocument::Tap(Vector2 screen, const PointerInput& how) {
    PointerInput input = how;
    input.position = screen;
    const bool taken = SendPointerDown(input);
    SendPointerUp(input);
    return taken;
}

void UIDocument::Drag(Vector2 from, Vector2 to, int steps, const PointerInput& how) {
    PointerInput input = how;
    input.position = from;
    SendPointerDown(input);
    Engine::detail::WalkPointer(from, to, steps, [&](Vector2 p) {
        input.position = p;
        SendPointerMove(input);
        // Lays out after each step, so the next move is tested against elements where the handlers
        // just put them.
        for (auto* doc : AllInDrawOrder()) doc->Refresh();
    });
    SendPointerUp(input);
}

}  // namespace Engine::UIElements
