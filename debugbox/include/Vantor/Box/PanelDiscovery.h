#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "Vantor/Annotation/DebugInjectorAttribute.h"

namespace Vantor::Box {

// Turns the marked classes into panels of one interface: one new instance of each, highest priority
// first (stable, so ties keep the type-name order). Runs on a pool thread; a constructor that throws
// ends the discovery with its exception.
class PanelDiscovery {
public:
    template <class I>
    static std::vector<std::shared_ptr<I>> Discover() {
        static_assert(std::is_same_v<I, IUIDebugPanel> || std::is_same_v<I, IDebugPanel>);
        std::vector<std::shared_ptr<I>> panels;
        for (const auto& entry : Annotation::DebugInjectorAttribute::Registered()) {
            std::shared_ptr<I> panel;
            if constexpr (std::is_same_v<I, IUIDebugPanel>) {
                if (entry.makeUI) panel = entry.makeUI();
            } else {
                if (entry.makeLegacy) panel = entry.makeLegacy();
            }
            if (panel) panels.push_back(std::move(panel));
        }
        std::stable_sort(panels.begin(), panels.end(),
                         [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
        return panels;
    }
};

}  // namespace Vantor::Box
