/*
 * Declares the scene node that holds components and links to a parent and children, and defines
 * the templates that add and look up components. AddComponent builds the component and hands it to
 * Attach, while the lookups walk components_ in stored order and match by dynamic_cast, so a base
 * class or interface finds derived components too. The child search recurses down children_ and
 * the parent search climbs parent_. The Component and Object templates at the end are defined here
 * because they need the complete GameObject or Component type.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Object.h"

namespace Engine {

// A declaration is enough for the pointer members; the full type is included after the class,
// before the templates that cast to it.
class Transform;

// A named node of the scene with components and children. Made with Create; the engine owns it.
class GameObject final : public Object {
    // The private name keeps outside code from spelling this type, while the constructor stays
    // public for helpers such as std::make_shared.
    struct Key {};

public:
    GameObject(Key, std::string name);
    ~GameObject() override;

    // A new active root object with a plain Transform. Main thread only.
    static GameObject* Create(std::string name = "New Game Object");

    // Adds a component: Awake (and OnEnable) run now when the object is active, Start before the
    // next Update. Adding a RectTransform replaces the plain Transform. Main thread only.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::vector<Component*> GetAllComponents() const;

    Transform* transform() const noexcept { return transform_; }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept;
    void SetActive(bool active);

    GameObject* parent() const noexcept { return parent_; }
    std::size_t childCount() const noexcept { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    // Null makes it a root. A parent that is destroyed, or is this object or one of its descendants,
    // is refused.
    void SetParent(GameObject* parent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    GameObject* root() const noexcept;

    // Kept across LoadScene (set on the root by DontDestroyOnLoad).
    bool keepsAcrossSceneLoad() const noexcept;

private:
    friend class detail::World;
    friend class Transform;
    void Attach(std::shared_ptr<Component> component, bool isTransform);
    // With firstOnly, out must start empty, because the walk stops as soon as it holds anything.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    // Plain pointers, so a parent does not keep its children alive.
    std::vector<GameObject*> children_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    std::size_t objectIndex_ = 0;  // in the scene's list of objects
};

}  // namespace Engine

#include "Engine/Transform.h"

namespace Engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    constexpr bool isTransform = std::is_base_of_v<Transform, T>;
    if constexpr (isTransform) {
        // A transform that already is a T is returned as it stands and args are ignored. Asking
        // for Transform therefore never replaces a more derived one, while asking for
        // RectTransform on a plain Transform fails the cast and goes on to create it.
        if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    }
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    // Taken before the move below, which leaves component empty.
    T* raw = component.get();
    Attach(std::move(component), isTransform);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        // Destroyed components can still be in the list, so they are skipped here.
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Returning here skips the whole subtree, not just this object's components.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // The search is depth-first: if the first child has a match only on its own child, that
        // grandchild wins over a match on the second child.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself and ignores active state, so a match on an inactive ancestor
    // counts.
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (auto* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // A component without a game object finds nothing instead of dereferencing null.
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    // The inactive filter and the search order both come from AllComponents; the first match in
    // its order is returned.
    for (Component* component : AllComponents(includeInactive)) {
        if (auto* typed = dynamic_cast<T*>(component)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* component : AllComponents(includeInactive)) {
        if (auto* typed = dynamic_cast<T*>(component)) out.push_back(typed);
    }
    return out;
}

}  // namespace Engine
