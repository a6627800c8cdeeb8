/*
 * Passes calls on objects, components and coroutines to the world of the running engine, which
 * WorldOnMainThread reaches after a main-thread check. Reads such as the walk up the parents use
 * the links held in GameObject and skip that check. A Transform stores no tree of its own here: it
 * asks its owning GameObject and turns the answer back into a Transform. Destroying an object and
 * enabling a Behaviour also work with no engine, by setting the flag on the object alone.
 */
#include <limits>
#include <stdexcept>
#include <utility>

#include "Engine/Behaviour.h"
#include "Engine/Component.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Object.h"
#include "Engine/Transform.h"
#include "EngineState.h"
#include "World.h"

namespace Engine {

namespace {

// The thread check comes before the world is touched; `what` is the call's name, handed to that
// check.
detail::World& WorldOnMainThread(std::string_view what) {
    return *detail::RequireMainThread(what).Internals().world;
}

}  // namespace

// ---- Object ----

Object::Object() : instanceId_(detail::NextInstanceId()) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(detail::NextInstanceId()) {}
Object::~Object() = default;

std::string Object::name() const {
    return name_;
}
void Object::SetName(std::string name) {
    name_ = std::move(name);
}

void Object::Destroy(Object* object) {
    // Null is a no-op, decided before the thread check, so it needs neither an engine nor the main
    // thread.
    if (object == nullptr) return;
    if (!GameEngine::Exists()) {
        // With no engine there is no world to take the object out of, so it is only marked as
        // destroyed; its memory is not freed here.
        object->destroyed_.store(true, std::memory_order_release);
        return;
    }
    WorldOnMainThread("Destroy").Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (!GameEngine::Exists()) {
        object->destroyed_.store(true, std::memory_order_release);
        return;
    }
    WorldOnMainThread("DestroyImmediate").DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    WorldOnMainThread("DontDestroyOnLoad").DontDestroyOnLoad(object);
}

std::vector<Component*> Object::AllComponents(bool includeInactive) {
    return WorldOnMainThread("FindObjectOfType").Components(includeInactive);
}

// ---- GameObject ----

GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto& world = WorldOnMainThread("GameObject::Create");
    auto gameObject = std::make_shared<GameObject>(Key{}, std::move(name));
    // Taken before the move below, which leaves `gameObject` empty. From then on the caller holds
    // a plain pointer that does not own the object.
    GameObject* raw = gameObject.get();
    raw->components_.reserve(2);  // the Transform and, most often, one more
    world.AddGameObject(std::move(gameObject));
    // Added only after the world has the object, so what Create returns already carries its
    // Transform.
    raw->AddComponent<Transform>();
    return raw;
}

void GameObject::Attach(std::shared_ptr<Component> component, bool isTransform) {
    WorldOnMainThread("AddComponent").Attach(*this, std::move(component), isTransform);
}

// Builds a snapshot of plain pointers, so the caller can add or remove components while walking
// it. Destroyed components may still sit in components_ and are left out, so the result can be
// shorter than the reserved size.
std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& component : components_) {
        if (!component->IsDestroyed()) out.push_back(component.get());
    }
    return out;
}

// The object counts as active only if it and its ancestors up to the root have activeSelf_ set. An
// active child under an inactive grandparent gives false.
bool GameObject::activeInHierarchy() const noexcept {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    WorldOnMainThread("SetActive").SetActive(*this, active);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    // The index is unsigned, so a negative int passed by a caller turns into a huge value and is
    // refused here too.
    if (index >= children_.size()) throw std::out_of_range("Transform child out of bounds");
    return children_[index];
}

void GameObject::SetParent(GameObject* parent) {
    WorldOnMainThread("SetParent").SetParent(*this, parent);
}

int GameObject::GetSiblingIndex() const {
    return WorldOnMainThread("GetSiblingIndex").SiblingIndex(*this);
}

void GameObject::SetSiblingIndex(int index) {
    WorldOnMainThread("SetSiblingIndex").SetSiblingIndex(*this, index);
}

// An object without a parent is its own root, so the result is never null. The cast is there
// because the walk starts from a const `this`.
GameObject* GameObject::root() const noexcept {
    const GameObject* node = this;
    while (node->parent_ != nullptr) node = node->parent_;
    return const_cast<GameObject*>(node);
}

// Only the root's flag counts: a whole tree is kept or dropped together, and a flag set on a child
// has no effect while it has a parent.
bool GameObject::keepsAcrossSceneLoad() const noexcept {
    return root()->dontDestroyOnLoad_;
}

// ---- Component, Transform, Behaviour ----

Transform* Component::transform() const noexcept {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// An attached component has no name of its own: it reads its GameObject's, and SetName below
// renames that object, which its other components then see too. The name stored in Object serves
// only while there is no owner.
std::string Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_ != nullptr) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

Transform* Transform::parent() const noexcept {
    GameObject* owner = gameObject();
    return owner && owner->parent() ? owner->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool /*worldPositionStays*/) {
    if (GameObject* owner = gameObject()) owner->SetParent(parent ? parent->gameObject() : nullptr);
}

Transform* Transform::root() const noexcept {
    GameObject* owner = gameObject();
    return owner ? owner->root()->transform() : nullptr;
}

std::size_t Transform::childCount() const noexcept {
    GameObject* owner = gameObject();
    return owner ? owner->childCount() : 0;
}

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* owner = gameObject();
    // Throws the same exception as GameObject::GetChild does for a bad index, so callers handle
    // one kind of failure.
    if (owner == nullptr) throw std::out_of_range("Transform child out of bounds");
    return owner->GetChild(index)->transform();
}

// Looks at direct children only, one level for each part of the path. "a/b/c" looks for a child
// "a", then asks it for "b/c". Inactive children are found as well; destroyed ones are passed
// over.
Transform* Transform::Find(std::string_view name) const {
    GameObject* owner = gameObject();
    if (owner == nullptr) return nullptr;
    // A name "a/b" is a path: b among the children of the child a.
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (GameObject* child : owner->children_) {
        if (child->IsDestroyed() || child->name() != first) continue;
        if (slash == std::string_view::npos) return child->transform();
        // A miss does not end the search, since siblings may share a name: with two children "a"
        // of which only the second has a "b", "a/b" still finds it.
        if (Transform* found = child->transform()->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* owner = gameObject();
    return owner ? owner->GetSiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (GameObject* owner = gameObject()) owner->SetSiblingIndex(index);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // The largest int lies past the end of any sibling list, so the number of siblings need not be
    // known here.
    if (GameObject* owner = gameObject()) owner->SetSiblingIndex(std::numeric_limits<int>::max());
}

void Behaviour::SetEnabled(bool enabled) {
    if (!GameEngine::Exists()) {
        // With no engine the flag is just stored; otherwise the world makes the change.
        enabled_ = enabled;
        return;
    }
    WorldOnMainThread("enabled").SetEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
    const GameObject* owner = gameObject();
    // The owner is tested for null before its parents are walked, so a detached Behaviour gives
    // false.
    return enabled_ && !IsDestroyed() && owner != nullptr && owner->activeInHierarchy();
}

// ---- MonoBehaviour ----

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    // The routine is moved to the world together with this behaviour, the same pairing the two
    // stop calls below pass on.
    return WorldOnMainThread("StartCoroutine").StartCoroutine(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& coroutine) {
    WorldOnMainThread("StopCoroutine").StopCoroutine(*this, coroutine);
}

void MonoBehaviour::StopAllCoroutines() {
    WorldOnMainThread("StopAllCoroutines").StopAllCoroutines(*this);
}

}  // namespace Engine
