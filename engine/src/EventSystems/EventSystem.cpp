/*
 * Finds what lies under a screen point and turns a tap into a button click. Raycasters enrol in a
 * list held by the engine state; RaycastAll asks each in turn and sorts the hits nearest first,
 * and Tap climbs from the first hit towards a button. The graphic raycaster walks its object's
 * tree, placing rectangles on the way down and numbering objects in drawing order.
 */
#include "Engine/EventSystems/EventSystem.h"

#include <algorithm>

#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/EventSystems/GraphicRaycaster.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Engine/Text.h"
#include "EngineState.h"

namespace Engine::EventSystems {

namespace {
std::vector<IRaycaster*>& List() {
    return detail::RequireState()->queries.raycasters;
}
}  // namespace

void EventSystem::Register(IRaycaster* raycaster) {
    auto& list = List();
    // A null is ignored, and enrolling twice leaves one entry.
    if (raycaster != nullptr && std::find(list.begin(), list.end(), raycaster) == list.end()) list.push_back(raycaster);
}

void EventSystem::Unregister(IRaycaster* raycaster) {
    auto state = detail::CurrentState();
    // OnDestroy leads here, so a missing engine is accepted, where List would throw.
    if (!state) return;
    auto& list = state->queries.raycasters;
    list.erase(std::remove(list.begin(), list.end(), raycaster), list.end());
}

std::vector<IRaycaster*> EventSystem::Raycasters() {
    return List();
}

// True when a goes before b. Module priorities count only between two different modules: with
// canvases of sortingOrder 5 and 2, a hit on the first wins whatever its depth. Within one canvas
// the greater depth wins.
bool EventSystem::Compare(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module && a.module != nullptr && b.module != nullptr) {
        if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
            return a.module->sortOrderPriority() > b.module->sortOrderPriority();
        if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
            return a.module->renderOrderPriority() > b.module->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> results;
    // A copy: a raycaster may go away while another one is asked.
    for (auto* raycaster : Raycasters()) raycaster->Raycast(screenPosition, results);
    std::stable_sort(results.begin(), results.end(), Compare);
    return results;
}

GameObject* EventSystem::Tap(Vector2 screenPosition) {
    const auto hits = RaycastAll(screenPosition);
    // Only the front hit counts: a target with no button on it or above it swallows the tap, even
    // if a button lies further back.
    if (hits.empty() || hits.front().gameObject == nullptr) return nullptr;
    for (GameObject* go = hits.front().gameObject; go != nullptr; go = go->parent()) {
        // The nearest button decides; if it refuses the click, none higher up is tried.
        if (auto* button = go->GetComponent<Button>()) return button->Click() ? go : nullptr;
    }
    return nullptr;
}

// ---- GraphicRaycaster ----

Rect GraphicRaycaster::Place(const RectTransform& t, const Rect& parent) {
    // The size is the parent's share between the anchors plus sizeDelta. In a parent 800 wide,
    // with both x anchors and the pivot at 0.5, sizeDelta.x 200 and no offset, w is 200, refX 400
    // and xMin 300.
    const float w = (t.anchorMax.x - t.anchorMin.x) * parent.width + t.sizeDelta.x;
    const float h = (t.anchorMax.y - t.anchorMin.y) * parent.height + t.sizeDelta.y;
    const float refX = (t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x) * parent.width;
    const float refY = (t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y) * parent.height;
    const float xMin = refX + t.anchoredPosition.x - t.pivot.x * w;
    const float yMinUp = refY + t.anchoredPosition.y - t.pivot.y * h;
    // Layout y grows upwards, the result's y downwards: in a parent at y 0 with height 600, yMinUp
    // 100 and h 50 give 450.
    return {parent.x + xMin, parent.y + parent.height - (yMinUp + h), w, h};
}

namespace {
// The state of one walk. depth is not lowered on the way back up, so it is a running number over
// the tree and not a nesting level.
struct Walk {
    const GraphicRaycaster* module;
    Vector2 point;
    int sortingOrder;
    std::vector<RaycastResult>& results;
    int depth = 0;

    bool IsTarget(const GameObject& go) const {
        if (auto* image = go.GetComponent<Image>(); image != nullptr && image->enabled() && image->raycastTarget) return true;
        auto* text = go.GetComponent<Text>();
        return text != nullptr && text->enabled() && text->raycastTarget;
    }

    void Visit(GameObject& go, Rect parent, bool root) {
        if (!go.activeSelf()) return;
        for (const auto* group : go.GetComponents<CanvasGroup>()) {
            // Returning here leaves out the children as well.
            if (group->enabled() && !group->blocksRaycasts) return;
        }
        Rect rect = parent;
        // The root keeps the screen rectangle it was given, and an object without a RectTransform
        // takes over its parent's.
        if (!root) {
            if (auto* t = dynamic_cast<const RectTransform*>(go.transform())) rect = GraphicRaycaster::Place(*t, parent);
        }
        ++depth;  // drawn in tree order: later is nearer
        if (IsTarget(go) && rect.Contains(point)) {
            RaycastResult hit;
            hit.gameObject = &go;
            hit.module = module;
            hit.index = static_cast<float>(results.size());
            hit.depth = depth;
            hit.sortingOrder = sortingOrder;
            hit.screenPosition = point;
            hit.worldPosition = point;
            results.push_back(hit);
        }
        // Children are visited even when the point misses this rectangle, since they may reach
        // outside it.
        for (std::size_t i = 0; i < go.childCount(); ++i) Visit(*go.GetChild(i), rect, false);
    }
};
}  // namespace

void GraphicRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    if (!isActiveAndEnabled()) return;
    auto* canvas = gameObject()->GetComponent<Canvas>();
    Walk walk{this, screenPosition, canvas != nullptr ? canvas->sortingOrder : 0, results};
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    walk.Visit(*gameObject(), screen, true);
}

int GraphicRaycaster::sortOrderPriority() const {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    return canvas != nullptr ? canvas->sortingOrder : 0;
}

int GraphicRaycaster::renderOrderPriority() const {
    return sortOrderPriority();
}

void GraphicRaycaster::Awake() {
    EventSystem::Register(this);
}

// Enrolment lasts from Awake until here; while disabled, a raycaster stays listed but adds no
// hits.
void GraphicRaycaster::OnDestroy() {
    EventSystem::Unregister(this);
}

}  // namespace Engine::EventSystems
