#pragma once

#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

// One layout pass over a panel: cascades the styles, then places every element with a flexbox
// model (direction, grow, shrink, basis, justification, alignment, margins, padding, borders,
// minimum and maximum sizes, percentages of the parent's content box, relative and absolute
// positions). Text is sized by the panel's measurer. Scroll views give their content its natural
// size along the scrolling axes; list views make and bind their visible rows as they are placed.
class LayoutEngine {
public:
    explicit LayoutEngine(Panel& panel) : panel_(panel) {}
    void Run(VisualElement& root, Vector2 size);

private:
    void ResolveTree(VisualElement& element, const ResolvedStyle* parent);
    void Resolve(VisualElement& element, const ResolvedStyle* parent);
    // The natural border-box size. `definiteWidth` (NaN: none) is the width the parent will give,
    // which wraps text; available sizes resolve percentages (NaN: unknown).
    Vector2 Measure(VisualElement& element, float availWidth, float availHeight, float definiteWidth);
    void Arrange(VisualElement& element, const Rect& rect);
    void LayoutChildren(VisualElement& element);
    void LayoutAbsolute(VisualElement& parent, VisualElement& child);

    Panel& panel_;
};

}  // namespace Engine::UIElements
