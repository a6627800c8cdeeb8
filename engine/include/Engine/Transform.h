#pragma once

#include <cstddef>
#include <string_view>

#include "Engine/Component.h"

namespace Engine {

// The place of a game object in the hierarchy. Every game object has exactly one; the hierarchy
// itself lives on the game object, so a Transform is a view of it.
class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const noexcept;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const noexcept;
    std::size_t childCount() const noexcept;
    Transform* GetChild(std::size_t index) const;
    // The direct child with this name, or null.
    Transform* Find(std::string_view name) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
};

}  // namespace Engine
