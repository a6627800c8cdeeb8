/*
 * Holds the game objects and drives their life: activation hooks, starts, updates, coroutines and
 * destruction. objects_ owns the game objects, while the behaviour, start and root lists hold
 * plain pointers into them. Hooks can create or destroy things in the middle of a loop, so
 * destruction nulls list slots, sets dirty flags and parks memory in the graveyard. Slots are
 * closed up and memory is freed only once looping_ is back to zero. RunStarts, RunUpdates and
 * RunRoutines are the per-frame passes, and RunDestroys carries out the queued destructions.
 */
#include "World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "EngineState.h"
#include "Guarded.h"

namespace Engine::detail {

namespace {

// Time waits compare with a little slack, so 5 frames of 0.1 s end a 0.5 s wait whatever the rounding.
constexpr double kTimeSlack = 1e-9;

// The largest size_t is never below a list's size, so NullAt treats it as not listed.
constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// Nulls the entry that the item's index names; true when it was there.
template <class T>
bool NullAt(std::vector<T*>& list, std::size_t& index, const T* item) {
    // The pointer is compared as well as the index, so an outdated index cannot null another
    // item's slot.
    const bool listed = index < list.size() && list[index] == item;
    if (listed) list[index] = nullptr;
    index = kNoIndex;
    return listed;
}

// Drops the null entries, keeping order, and tells each item its new index.
template <class T, class SetIndex>
void CompactIndexed(std::vector<T>& list, SetIndex&& setIndex) {
    // With a, null, b, the item a keeps index 0, b moves to index 1 and the list shrinks to two.
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr) continue;
        if (out != i) list[out] = std::move(list[i]);
        setIndex(*list[out], out);
        ++out;
    }
    list.resize(out);
}

}  // namespace

World::World(EngineState& state) : state_(state) {}

World::~World() {
    DestroyAll();
}

// Each object begins as a root. roots_ takes the plain pointer before the shared pointer is moved
// into objects_, which is the owner.
void World::AddGameObject(std::shared_ptr<GameObject> gameObject) {
    roots_.push_back(gameObject.get());
    gameObject->objectIndex_ = objects_.size();
    objects_.push_back(std::move(gameObject));
    ++liveObjects_;
}

// Throws for an owner that is destroyed or being destroyed. DestroyGameObject relies on this, as
// it walks the component list in place.
void World::Attach(GameObject& gameObject, std::shared_ptr<Component> component, bool isTransform) {
    if (gameObject.IsDestroyed() || gameObject.destroying_) {
        throw std::logic_error("Cannot add a component to a destroyed game object.");
    }
    component->gameObject_ = &gameObject;
    if (isTransform) {
        auto* transform = dynamic_cast<Transform*>(component.get());
        if (Transform* old = gameObject.transform_) {
            // A replaced transform is marked destroyed and parked, not freed, so code further up
            // the call stack may still hold a pointer to it.
            auto it = std::find_if(gameObject.components_.begin(), gameObject.components_.end(),
                                   [old](const auto& c) { return c.get() == old; });
            if (it != gameObject.components_.end()) {
                (*it)->destroyed_.store(true, std::memory_order_release);
                graveyard_.push_back(std::move(*it));
                gameObject.components_.erase(it);
            }
        }
        // The transform always goes to the front of the component list.
        gameObject.components_.insert(gameObject.components_.begin(), std::move(component));
        gameObject.transform_ = transform;
        return;
    }
    Component* raw = component.get();
    gameObject.components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(raw)) {
        behaviour->order_ = ++lastOrder_;
        behaviour->behaviourIndex_ = behaviours_.size();
        behaviours_.push_back(behaviour);
        // On an active object, Awake and OnEnable run before Attach returns. On an inactive one
        // they wait until PropagateActivation reaches the behaviour.
        if (gameObject.activeInHierarchy()) Activate(*behaviour);
    }
}

// The two flags allow one queue entry at a time and none after Start has run, so repeated enabling
// cannot start a behaviour twice.
void World::QueueStart(MonoBehaviour& behaviour) {
    if (behaviour.started_ || behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    behaviour.startIndex_ = pendingStart_.size();
    pendingStart_.push_back(&behaviour);
}

// Runs Awake once in the behaviour's life, even if it is disabled, then OnEnable if it is enabled,
// and queues Start last.
void World::Activate(MonoBehaviour& behaviour) {
    if (behaviour.IsDestroyed() || behaviour.destroying_) return;
    if (!behaviour.awoken_) {
        // Set before the call, so that an Awake which toggles its own object does not enter Awake
        // again.
        behaviour.awoken_ = true;
        Guarded([&] { behaviour.Awake(); });
        // Awake may destroy its own object (a duplicate singleton does).
        if (behaviour.IsDestroyed() || behaviour.destroying_) return;
    }
    if (behaviour.enabled_) {
        Guarded([&] { behaviour.OnEnable(); });
        if (behaviour.IsDestroyed() || behaviour.destroying_) return;
    }
    // A disabled behaviour is queued too; RunStarts leaves it in the queue until it is enabled.
    QueueStart(behaviour);
}

// Coroutines stop when the object goes inactive, even for a disabled behaviour. SetEnabled
// differs: disabling a behaviour alone leaves its coroutines running.
void World::Deactivate(MonoBehaviour& behaviour) {
    if (behaviour.IsDestroyed()) return;
    if (behaviour.awoken_ && behaviour.enabled_) Guarded([&] { behaviour.OnDisable(); });
    StopAllCoroutines(behaviour);
}

void World::PropagateActivation(GameObject& gameObject, bool active) {
    if (gameObject.IsDestroyed()) return;
    // A hook may destroy this object, and the extra reference keeps it alive until the walk ends.
    // The components are copied for a similar reason, since hooks may add or remove some.
    auto keep = gameObject.shared_from_this();
    std::vector<std::shared_ptr<Component>> components = gameObject.components_;
    for (const auto& component : components) {
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component.get())) {
            // A hook may have flipped the object back; only act while the state still holds.
            if (gameObject.activeInHierarchy() != active) return;
            if (active) {
                Activate(*behaviour);
            } else {
                Deactivate(*behaviour);
            }
        }
    }
    std::vector<GameObject*> children = gameObject.children_;
    for (GameObject* child : children) {
        // A child that is switched off itself was inactive before and stays so. One that a hook
        // moved elsewhere has already been handled by SetParent.
        if (child->activeSelf_ && child->parent_ == &gameObject) PropagateActivation(*child, active);
    }
}

void World::SetActive(GameObject& gameObject, bool active) {
    if (gameObject.IsDestroyed() || gameObject.activeSelf_ == active) return;
    // Under an inactive parent only the flag changes, because the object's effective state is the
    // same before and after, so no hook is due.
    const bool parentActive = gameObject.parent_ == nullptr || gameObject.parent_->activeInHierarchy();
    gameObject.activeSelf_ = active;
    if (parentActive) PropagateActivation(gameObject, active);
}

void World::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour);
    // A behaviour that is not a MonoBehaviour has no hooks, so storing the flag is all there is to
    // do.
    if (mono == nullptr || behaviour.IsDestroyed() || behaviour.destroying_) return;
    GameObject* gameObject = behaviour.gameObject_;
    if (gameObject == nullptr || !gameObject->activeInHierarchy()) return;
    // Goes through Activate so that Awake comes before any OnEnable.
    if (!mono->awoken_) {
        Activate(*mono);
        return;
    }
    if (enabled) {
        Guarded([&] { mono->OnEnable(); });
        QueueStart(*mono);
    } else {
        Guarded([&] { mono->OnDisable(); });
    }
}

// Returns the live list itself, so edits by the caller take effect. Roots are compacted first, so
// destroyed ones neither count as siblings nor shift positions.
std::vector<GameObject*>& World::SiblingsOf(const GameObject& gameObject) {
    if (gameObject.parent_ != nullptr) return gameObject.parent_->children_;
    CompactRoots();
    return roots_;
}

// Destroyed roots are removed lazily, so destroying many of them costs a single pass. The pass
// reads each root, so it has to run before the parked objects are freed.
void World::CompactRoots() const {
    if (!rootsDirty_) return;
    rootsDirty_ = false;
    std::erase_if(roots_, [](const GameObject* root) { return root->IsDestroyed(); });
}

void World::SetParent(GameObject& child, GameObject* parent) {
    if (child.IsDestroyed() || child.destroying_ || child.parent_ == parent) return;
    if (parent != nullptr) {
        if (parent->IsDestroyed() || parent->destroying_) return;
        // Walks up from the new parent. Meeting the child on the way means the move would close a
        // loop, and upward walks like this one would then never end.
        for (const GameObject* node = parent; node != nullptr; node = node->parent_) {
            if (node == &child) {
                Debug::LogError("Cannot make a game object a child of itself or of one of its children.");
                return;
            }
        }
    }
    // The activity is read before and after the move, and hooks run only if it changed, once the
    // links are complete.
    const bool wasActive = child.activeInHierarchy();
    // SiblingsOf depends on parent_, so this call finds the old list, and the later one, after the
    // assignment, finds the new list. The child becomes the last sibling there.
    auto& oldSiblings = SiblingsOf(child);
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), &child), oldSiblings.end());
    child.parent_ = parent;
    SiblingsOf(child).push_back(&child);
    const bool nowActive = child.activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(child, nowActive);
}

// Gives -1 for an object that is in no list, such as a destroyed one.
int World::SiblingIndex(const GameObject& gameObject) const {
    if (gameObject.parent_ == nullptr) CompactRoots();
    const auto& siblings = gameObject.parent_ ? gameObject.parent_->children_ : roots_;
    auto it = std::find(siblings.begin(), siblings.end(), &gameObject);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void World::SetSiblingIndex(GameObject& gameObject, int index) {
    auto& siblings = SiblingsOf(gameObject);
    auto it = std::find(siblings.begin(), siblings.end(), &gameObject);
    if (it == siblings.end()) return;
    siblings.erase(it);
    const int last = static_cast<int>(siblings.size());
    // Clamped after the object is taken out: of A, B, C, moving A to 1 gives B, A, C, moving it to
    // 9 puts it last, and a negative index puts it first.
    const int at = std::clamp(index, 0, last);
    siblings.insert(siblings.begin() + at, &gameObject);
}

std::vector<Component*> World::Components(bool includeInactive) const {
    std::vector<Component*> out;
    for (const auto& gameObject : objects_) {
        // Slots of objects destroyed during a running loop are null until the next compaction.
        if (gameObject == nullptr || gameObject->IsDestroyed()) continue;
        if (!includeInactive && !gameObject->activeInHierarchy()) continue;
        for (const auto& component : gameObject->components_) {
            if (!component->IsDestroyed()) out.push_back(component.get());
        }
    }
    return out;
}

void World::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr) {
        // A component stands for its game object here.
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject_;
    }
    if (gameObject == nullptr || gameObject->IsDestroyed()) return;
    if (gameObject->parent_ != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    gameObject->dontDestroyOnLoad_ = true;
}

void World::LoadScene() {
    CompactRoots();
    // Iterates over a copy because hooks may change the roots. A root that a hook creates during
    // the loop is not in the copy and stays; one already destroyed is skipped by DestroyImmediate.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) {
        if (!root->dontDestroyOnLoad_) DestroyImmediate(root);
    }
}

// ---- destroy ----

void World::Destroy(Object* object) {
    // The pending flag keeps an object from being queued twice. The actual destruction waits for
    // RunDestroys.
    if (object == nullptr || object->IsDestroyed() || object->destroying_ || object->destroyPending_) return;
    auto weak = object->weak_from_this();
    // An object that no shared pointer owns cannot be tracked until later, so it is destroyed on
    // the spot.
    if (weak.expired()) {
        DestroyImmediate(object);
        return;
    }
    object->destroyPending_ = true;
    pendingDestroy_.push_back(std::move(weak));
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsDestroyed() || object->destroying_) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject* owner = component->gameObject_;
        // A transform goes only with its game object, or when Attach replaces it.
        if (owner != nullptr && owner->transform_ == component) {
            Debug::LogError("Can't destroy Transform component of '" + owner->name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game "
                            "object instead.");
            return;
        }
        DestroyComponent(*component);
    } else {
        // Objects of other kinds have no hooks or lists here, so they are only marked and their
        // memory is left to their holders.
        object->destroying_ = true;
        object->destroyed_.store(true, std::memory_order_release);
    }
}

void World::DestroyComponent(Component& component) {
    // Set before any hook runs, so a hook that destroys the same component again returns early.
    component.destroying_ = true;
    auto keep = component.weak_from_this().lock();
    GameObject* owner = component.gameObject_;
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) {
        const bool active = owner != nullptr && owner->activeInHierarchy();
        // OnDisable comes before OnDestroy and is skipped if the behaviour was already inactive or
        // disabled. Neither hook runs for a behaviour that never had its Awake.
        if (behaviour->awoken_ && behaviour->enabled_ && active) Guarded([&] { behaviour->OnDisable(); });
        StopAllCoroutines(*behaviour);
        if (behaviour->awoken_) Guarded([&] { behaviour->OnDestroy(); });
        // The slot is nulled, not erased, so a phase loop that is under way keeps its positions.
        // Using |= preserves a flag raised earlier.
        behavioursDirty_ |= NullAt(behaviours_, behaviour->behaviourIndex_, behaviour);
        startsDirty_ |= NullAt(pendingStart_, behaviour->startIndex_, behaviour);
    }
    // Set only after the hooks, so inside them IsDestroyed has not yet been set by this call.
    component.destroyed_.store(true, std::memory_order_release);
    // A game object being destroyed hands all its components to the graveyard at once.
    if (owner != nullptr && !owner->destroying_) {
        auto& list = owner->components_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
        if (it != list.end()) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
        if (owner->transform_ == &component) owner->transform_ = nullptr;
    }
}

// Works depth first: children, then this object's components in list order, then the object
// itself. Thus a parent's components still exist while its children run their last hooks.
void World::DestroyGameObject(GameObject& gameObject) {
    gameObject.destroying_ = true;
    auto keep = gameObject.shared_from_this();
    std::vector<GameObject*> children = gameObject.children_;
    for (GameObject* child : children) {
        if (!child->IsDestroyed() && !child->destroying_) DestroyGameObject(*child);
    }
    // A hook may have added children meanwhile (they were not destroyed): only the destroyed ones go.
    std::erase_if(gameObject.children_, [](const GameObject* child) { return child->IsDestroyed(); });
    // No component joins or leaves an object being destroyed (adding one throws; destroying one leaves
    // it listed), so the list is walked in place.
    for (std::size_t i = 0; i < gameObject.components_.size(); ++i) {
        Component& component = *gameObject.components_[i];
        if (!component.IsDestroyed() && !component.destroying_) DestroyComponent(component);
    }
    for (auto& component : gameObject.components_) {
        if (component->IsDestroyed()) graveyard_.push_back(std::move(component));
    }
    // Moving components to the graveyard left null pointers behind, and these are dropped here.
    std::erase(gameObject.components_, nullptr);
    if (gameObject.transform_ != nullptr && gameObject.transform_->IsDestroyed()) gameObject.transform_ = nullptr;
    gameObject.destroyed_.store(true, std::memory_order_release);
    if (gameObject.parent_ == nullptr) {
        rootsDirty_ = true;  // dropped from the roots at the next compaction
    } else if (!gameObject.parent_->destroying_) {
        auto& siblings = gameObject.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &gameObject), siblings.end());
    }
    gameObject.parent_ = nullptr;
    const std::size_t index = gameObject.objectIndex_;
    // Moving the owner out leaves a null slot, so the other objects keep their indices until
    // compaction. The graveyard now keeps this object alive.
    if (index < objects_.size() && objects_[index].get() == &gameObject) {
        graveyard_.push_back(std::move(objects_[index]));
        objectsDirty_ = true;
        --liveObjects_;
    }
}

void World::RunDestroys() {
    // Hooks may queue further destructions. Those are carried out in this same call, so the queue
    // is empty when the loop ends.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (const auto& weak : batch) {
            if (auto object = weak.lock()) {
                // Cleared first, because the object has left the queue.
                object->destroyPending_ = false;
                DestroyImmediate(object.get());
            }
        }
    }
    // Inside a phase loop the slots and the memory must stay put, so cleaning up is left for a
    // later time.
    if (looping_ == 0) {
        Compact();
        ClearGraveyard();
    }
}

void World::ClearGraveyard() {
    // Freeing may run destructors that destroy more; keep going until nothing is parked. The lists are
    // compacted first each time, so none still names a parked object when it is freed.
    for (;;) {
        Compact();
        if (graveyard_.empty()) break;
        // Emptied through a local list, because destructors may park more objects in graveyard_
        // while this one is being cleared.
        auto parked = std::move(graveyard_);
        graveyard_.clear();
        parked.clear();
    }
}

// Moves items to new indices, so it must not run while a phase loop is stepping through these
// lists. Each dirty flag saves a pass over a list with no gaps.
void World::Compact() {
    if (behavioursDirty_) {
        behavioursDirty_ = false;
        CompactIndexed(behaviours_, [](MonoBehaviour& b, std::size_t i) { b.behaviourIndex_ = i; });
    }
    if (startsDirty_) {
        startsDirty_ = false;
        CompactIndexed(pendingStart_, [](MonoBehaviour& b, std::size_t i) { b.startIndex_ = i; });
    }
    if (objectsDirty_) {
        objectsDirty_ = false;
        CompactIndexed(objects_, [](GameObject& o, std::size_t i) { o.objectIndex_ = i; });
    }
    CompactRoots();
    if (coroutinesDirty_) {
        coroutinesDirty_ = false;
        std::erase_if(coroutines_, [](const auto& c) { return c->done; });
    }
}

void World::DestroyAll() {
    // Held above zero so that nested calls do not compact lists or free objects during the
    // teardown.
    ++looping_;
    // Hooks may create new roots while the old ones go, hence several passes. The limit of four
    // ends the teardown even if a hook makes a new object every time; what is left is dropped with
    // the lists below.
    for (int pass = 0; pass < 4 && (CompactRoots(), !roots_.empty()); ++pass) {
        std::vector<GameObject*> roots = roots_;
        for (GameObject* root : roots) DestroyImmediate(root);
    }
    pendingDestroy_.clear();
    for (const auto& coroutine : coroutines_) {
        if (!coroutine->done) Finish(*coroutine);  // the stopped ones are finished already
    }
    --looping_;
    coroutines_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    objects_.clear();
    roots_.clear();
    liveObjects_ = 0;
    objectsDirty_ = rootsDirty_ = behavioursDirty_ = startsDirty_ = coroutinesDirty_ = false;
    // Runs after the lists are empty, so nothing in them points at an object being freed.
    ClearGraveyard();
}

// ---- frame phases ----

void World::RunStarts() {
    ++looping_;
    // Grows while it runs: a behaviour made in a Start starts in the same phase.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        MonoBehaviour* behaviour = pendingStart_[i];
        if (behaviour == nullptr) continue;
        if (behaviour->IsDestroyed() || behaviour->destroying_) {
            pendingStart_[i] = nullptr;
            behaviour->startIndex_ = kNoIndex;
            startsDirty_ = true;
            continue;
        }
        // The entry stays in the queue, and the behaviour starts in the first later phase that
        // finds it active and enabled.
        if (!behaviour->awoken_ || !behaviour->isActiveAndEnabled()) continue;  // waits until enabled
        pendingStart_[i] = nullptr;
        behaviour->startIndex_ = kNoIndex;
        startsDirty_ = true;
        // Both flags change before the call, so a Start that disables and enables its own
        // behaviour does not queue it again.
        behaviour->startQueued_ = false;
        behaviour->started_ = true;
        Guarded([&] { behaviour->Start(); });
    }
    --looping_;
    // Phases can nest, and only the outermost one may compact.
    if (looping_ == 0) Compact();
}

void World::RunUpdates() {
    ++looping_;
    // The count is fixed at the start, so behaviours added by an Update wait for the next pass.
    // The list cannot shrink meanwhile, because removal only nulls slots.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* behaviour = behaviours_[i];
        // Requiring started_ guarantees that Update never comes before Start.
        if (behaviour == nullptr || !behaviour->started_ || behaviour->destroying_) continue;
        if (!behaviour->isActiveAndEnabled()) continue;
        Guarded([&] { behaviour->Update(); });
    }
    --looping_;
    if (looping_ == 0) Compact();
}

// Reaches awoken behaviours on active objects even if they are disabled or not yet started, unlike
// RunUpdates. Behaviours added during the broadcast are not called.
template <class F>
void World::Broadcast(F&& call) {
    ++looping_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* behaviour = behaviours_[i];
        if (behaviour == nullptr || !behaviour->awoken_ || behaviour->destroying_) continue;
        GameObject* gameObject = behaviour->gameObject_;
        if (gameObject == nullptr || !gameObject->activeInHierarchy()) continue;
        Guarded([&] { call(*behaviour); });
    }
    --looping_;
    if (looping_ == 0) Compact();
}

void World::BroadcastPause(bool paused) {
    Broadcast([paused](MonoBehaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool hasFocus) {
    Broadcast([hasFocus](MonoBehaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void World::BroadcastQuit() {
    Broadcast([](MonoBehaviour& b) { b.OnApplicationQuit(); });
}

// ---- coroutines ----

Coroutine World::StartCoroutine(MonoBehaviour& owner, Routine routine) {
    // An ending engine starts nothing: the routine is dropped unrun (a wait behind it ends cancelled).
    if (GameEngine::IsEnding()) return {};
    if (owner.IsDestroyed() || owner.destroying_) {
        Debug::LogError("Coroutine couldn't be started because the behaviour is destroyed.");
        return {};
    }
    GameObject* gameObject = owner.gameObject_;
    if (gameObject == nullptr || !gameObject->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject ? gameObject->name() : std::string()) + "' is inactive!");
        return {};
    }
    auto state = std::make_shared<CoroutineState>();
    state->owner = &owner;
    // root keeps a handle to the outermost routine after the stack entry is popped, because Fail
    // and Finish still need it.
    state->root = routine;
    // An empty or finished routine gives a handle that is done from the beginning, and nothing is
    // queued.
    if (!routine || routine.IsDone()) {
        state->done = true;
        state->owner = nullptr;
        return Coroutine(state);
    }
    // A frame may sit on one coroutine's stack only; two coroutines advancing it would skip each
    // other's steps. This misuse throws, while the refusals above only log.
    if (routine.frame_->scheduled) throw std::logic_error("The routine is already running in a coroutine.");
    routine.frame_->scheduled = true;
    state->stack.push_back(std::move(routine));
    coroutines_.push_back(state);
    auto& owned = owner.routines_;
    // Finished entries are dropped only when the list reaches its threshold, which is then set to
    // twice what remains, but at least 8: 3 left gives 8, 10 left gives 20. This keeps the average
    // cost per start low.
    if (owned.size() >= owner.routinesPruneAt_) {
        std::erase_if(owned, [](const auto& c) { return c->done; });
        owner.routinesPruneAt_ = std::max<std::size_t>(8, 2 * owned.size());
    }
    owned.push_back(state);
    // Runs up to the first wait before returning, so the handle may already be done when the
    // caller gets it.
    Advance(*state);
    return Coroutine(state);
}

// A coroutine of another behaviour is ignored, and so is a finished one, since Finish clears the
// owner.
void World::StopCoroutine(MonoBehaviour& owner, const Coroutine& coroutine) {
    if (coroutine.state_ && coroutine.state_->owner == &owner) Stop(*coroutine.state_);
}

void World::StopAllCoroutines(MonoBehaviour& owner) {
    // Only the owner's own list: stopping one object's routines never scans the others'.
    std::vector<std::shared_ptr<CoroutineState>> owned = std::move(owner.routines_);
    owner.routines_.clear();
    // Works on the moved-out list because finishing a routine destroys its locals, and their
    // destructors may reach the owner's list.
    for (const auto& state : owned) {
        if (state->owner == &owner && !state->done) Stop(*state);
    }
    for (auto& state : owned) {
        if (!state->done) owner.routines_.push_back(std::move(state));  // running: ends when it yields
    }
}

void World::Stop(CoroutineState& state) {
    if (state.done) return;
    if (state.running) {
        state.stopped = true;  // its frame is on the call stack: finish once it yields
        return;
    }
    Finish(state);
}

void World::Finish(CoroutineState& state) {
    // Releases the frames still on the stack, so a nested routine that someone else holds can be
    // run again.
    for (auto& routine : state.stack) {
        if (routine.frame_) routine.frame_->scheduled = false;
    }
    state.stack.clear();
    state.wait = YieldValue();
    state.owner = nullptr;
    state.done = true;
    coroutinesDirty_ = true;
    // Free the routine's frame now (not when the last handle goes): its locals end with it, and a
    // wait behind it learns at once that it was stopped.
    if (state.root) {
        // Saves the last yielded value before the frame that holds it is gone.
        state.last = state.root.Current();
        // The frame is let go at the end of this scope, when the state is already marked done and
        // root is empty. Destructors of its locals therefore see a finished coroutine.
        Routine released = std::move(state.root);
        state.root = Routine();
    }
}

void World::Fail(CoroutineState& state, std::exception_ptr error) {
    const auto& frame = state.root.frame_;
    if (frame && frame->onFailure) {
        // Copied because the handler may stop the coroutine, which can free the frame that stores
        // it.
        auto handler = frame->onFailure;
        Guarded([&] { handler(error); });
    } else {
        Debug::LogException(error);
    }
}

bool World::Satisfied(const CoroutineState& state) const {
    const auto& wait = state.wait.variant();
    switch (state.wait.kind()) {
        // These kinds have no condition of their own; RunRoutines checks the frame number before
        // it asks.
        case YieldKind::NextFrame:
        case YieldKind::Value:
        case YieldKind::Routine:
            return true;
        case YieldKind::Seconds:
            return state_.time.load(std::memory_order_relaxed) + kTimeSlack >= state.target;
        case YieldKind::SecondsRealtime:
            return state_.realtime.load(std::memory_order_relaxed) + kTimeSlack >= state.target;
        case YieldKind::Until: {
            const auto& predicate = std::get<WaitUntil>(wait).predicate;
            // An empty predicate counts as satisfied, so it cannot hang the coroutine. The null
            // checks on instructions and operations below follow the same rule.
            return !predicate || predicate();
        }
        case YieldKind::While: {
            const auto& predicate = std::get<WaitWhile>(wait).predicate;
            return !predicate || !predicate();
        }
        case YieldKind::Custom: {
            const auto& instruction = std::get<std::shared_ptr<CustomYieldInstruction>>(wait);
            return !instruction || !instruction->keepWaiting();
        }
        case YieldKind::Operation: {
            const auto& operation = std::get<std::shared_ptr<AsyncOperation>>(wait);
            return !operation || operation->isDone();
        }
        case YieldKind::Coroutine:
            return std::get<Coroutine>(wait).IsDone();
    }
    return true;
}

// Drives the coroutine until it has to wait, ends or fails. The stack holds the nested routines
// with the innermost last, and only that one is stepped.
void World::Advance(CoroutineState& state) {
    // Stops a step from entering the same coroutine again while its frame is on the call stack.
    if (state.running || state.done) return;
    state.running = true;
    for (;;) {
        if (state.stopped) break;
        if (state.stack.empty()) {
            state.done = true;
            break;
        }
        // A handle of its own keeps the frame reachable while the stack below is changed.
        Routine top = state.stack.back();
        bool more = false;
        try {
            more = top.MoveNext();
        } catch (...) {
            // An exception ends the whole coroutine, and outer routines on the stack do not get to
            // catch it.
            Fail(state, std::current_exception());
            state.stopped = true;
            break;
        }
        // The routine was stopped during its own step, so the value it just yielded is dropped.
        if (state.stopped) break;
        if (!more) {
            top.frame_->scheduled = false;
            state.stack.pop_back();
            continue;  // the outer routine goes on in the same frame
        }
        state.wait = top.Current();
        // RunRoutines compares this with the current frame, so the coroutine resumes in a later
        // frame at the earliest.
        state.yieldFrame = state_.frameCount.load(std::memory_order_relaxed);
        const YieldKind kind = state.wait.kind();
        if (kind == YieldKind::NextFrame || kind == YieldKind::Value) break;
        if (kind == YieldKind::Seconds) {
            // Fixes the end time at the moment of the yield: 0.5 seconds yielded at time 2.0 gives
            // a target of 2.5.
            state.target = state_.time.load(std::memory_order_relaxed) +
                           std::get<WaitForSeconds>(state.wait.variant()).seconds;
            break;
        }
        if (kind == YieldKind::SecondsRealtime) {
            state.target = state_.realtime.load(std::memory_order_relaxed) +
                           std::get<WaitForSecondsRealtime>(state.wait.variant()).seconds;
            break;
        }
        if (kind == YieldKind::Routine) {
            Routine inner = std::get<Routine>(state.wait.variant());
            // Nothing to wait for, so the outer routine continues at once without losing a frame.
            if (!inner || inner.IsDone()) continue;
            if (inner.frame_->scheduled) {
                Fail(state, std::make_exception_ptr(
                                std::logic_error("The yielded routine is already running in a coroutine.")));
                state.stopped = true;
                break;
            }
            inner.frame_->scheduled = true;
            state.stack.push_back(std::move(inner));
            continue;  // runs the nested routine up to its first yield now
        }
        // Polled waits: checked at once, then once per frame.
        bool satisfied = false;
        // Predicates and custom instructions are user code and may throw; that is handled like a
        // throw from the routine itself.
        try {
            satisfied = Satisfied(state);
        } catch (...) {
            Fail(state, std::current_exception());
            state.stopped = true;
            break;
        }
        // If the condition already holds, the loop goes round and the routine continues in the
        // same frame.
        if (!satisfied) break;
    }
    state.running = false;
    // Finish waits until here, when no frame of this coroutine is being executed any more.
    if (state.stopped || state.done) Finish(state);
}

void World::RunRoutines() {
    ++looping_;
    const int frame = state_.frameCount.load(std::memory_order_relaxed);
    // Coroutines started during this pass are left out; StartCoroutine has already run them to
    // their first wait.
    const std::size_t count = coroutines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the shared pointer, because a coroutine started in the meantime may make the
        // list reallocate.
        auto state = coroutines_[i];
        // A coroutine that yielded in frame 7 is next looked at in frame 8, even if this runs
        // again within frame 7.
        if (state->done || state->running || frame <= state->yieldFrame) continue;
        bool ready = false;
        try {
            ready = Satisfied(*state);
        } catch (...) {
            state->running = true;  // a handler that stops it now must not finish it under us
            Fail(*state, std::current_exception());
            state->running = false;
            // A failing wait ends the coroutine without resuming it, so the code after that yield
            // never runs.
            Finish(*state);
            continue;
        }
        if (ready) Advance(*state);
    }
    --looping_;
    if (looping_ == 0) Compact();
}

}  // namespace Engine::detail
