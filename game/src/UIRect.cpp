/*
 * Computes UI rectangles from anchors, pivots and offsets up the parent chain, and lets a fitter
 * copy an ancestor's size. The fitter measures once in Start, and fit does nothing until that has
 * succeeded. Scale and rotation are not taken into account.
 */
#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Game/UI/UIParentSizeFitter.h"
#include "Game/UI/UIRectUtils.h"

namespace Game {

WorldRect UIRectUtils::getWorldRect(const Engine::RectTransform& rect) {
    // Without a RectTransform parent, the rect is laid out against the whole screen.
    WorldRect parent{
        {0.0f, 0.0f},
        {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())}};
    if (const auto* up = dynamic_cast<const Engine::RectTransform*>(rect.parent()))
        parent = getWorldRect(*up);
    const Engine::Vector2 parentSize = parent.size();
    // The anchors take a share of the parent and sizeDelta is added. In a parent 800 wide, anchors
    // 0 to 1 with sizeDelta -20 give 780; equal anchors give sizeDelta alone.
    const Engine::Vector2 size{(rect.anchorMax.x - rect.anchorMin.x) * parentSize.x + rect.sizeDelta.x,
                               (rect.anchorMax.y - rect.anchorMin.y) * parentSize.y + rect.sizeDelta.y};
    // The pivot sits at the anchors' point of the pivot, moved by the anchored position.
    const float anchorX = rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x;
    const float anchorY = rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y;
    const Engine::Vector2 pivot{parent.min.x + anchorX * parentSize.x + rect.anchoredPosition.x,
                                parent.min.y + anchorY * parentSize.y + rect.anchoredPosition.y};
    // Continuing with that 780 width, pivot 0.5, anchoredPosition 10 and the parent starting at 0,
    // the pivot lies at 410, so x runs from 20 to 800.
    const Engine::Vector2 min{pivot.x - rect.pivot.x * size.x, pivot.y - rect.pivot.y * size.y};
    return {min, {min.x + size.x, min.y + size.y}};
}

std::array<Engine::Vector2, 4> UIRectUtils::getWorldCorners(const Engine::RectTransform& rect) {
    const WorldRect r = getWorldRect(rect);
    return {Engine::Vector2{r.min.x, r.min.y}, Engine::Vector2{r.min.x, r.max.y},
            Engine::Vector2{r.max.x, r.max.y}, Engine::Vector2{r.max.x, r.min.y}};
}

Engine::Transform* UIRectUtils::findInParents(const Engine::Transform* transform, std::string_view name) {
    // The search starts at the parent, so the transform itself is not matched.
    for (Engine::Transform* up = transform ? transform->parent() : nullptr; up != nullptr;
         up = up->parent()) {
        if (up->name() == name) return up;
    }
    return nullptr;
}

Engine::Transform* UIRectUtils::ancestor(const Engine::Transform* transform, int levels) {
    Engine::Transform* node = const_cast<Engine::Transform*>(transform);
    // Zero levels return the transform itself; climbing past the root returns null.
    for (int i = 0; i < levels && node != nullptr; ++i) node = node->parent();
    return node;
}

void UIParentSizeFitter::Start() {
    const auto* target = dynamic_cast<const Engine::RectTransform*>(UIRectUtils::ancestor(transform(), 2));
    if (target == nullptr) return;
    const Engine::Vector2 size = UIRectUtils::getWorldRect(*target).size();
    // std::clamp requires its low bound not to exceed its high one, so the minimum wins a
    // conflict: min 100 with max 50 yields 100.
    _referenceSize = {std::clamp(size.x, minSize.x, std::max(minSize.x, maxSize.x)),
                      std::clamp(size.y, minSize.y, std::max(minSize.y, maxSize.y))};
    _hasReference = true;
}

void UIParentSizeFitter::fit() {
    if (!_hasReference) return;
    if (auto* own = dynamic_cast<Engine::RectTransform*>(transform())) own->sizeDelta = _referenceSize;
}

}  // namespace Game
