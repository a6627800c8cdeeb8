#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Routine.h"

namespace Engine::detail {

struct EngineState;

struct CoroutineState {
    MonoBehaviour* owner = nullptr;  // cleared when the coroutine ends
    Routine root;                    // the started routine, released when the coroutine ends
    YieldValue last;                 // root's last yield, kept once the routine is released
    std::vector<Routine> stack;      // root at the bottom, the innermost nested routine on top
    YieldValue wait;                 // what the top routine last yielded
    int yieldFrame = 0;              // frame of that yield: resumption needs a later frame
    double target = 0.0;             // end of a timed wait
    bool done = false;
    bool stopped = false;  // stop asked while the routine was running; finished when it yields
    bool running = false;
};

// The scene: objects, the behaviours in creation order, starts, destroys and coroutines. Main thread.
//
// Destroyed objects are parked in a graveyard until the end of the frame, so that raw pointers held
// by a running call (or by a loop of the engine) stay valid; lists of behaviours are nulled in place
// and compacted only when no loop runs over them.
class World {
public:
    explicit World(EngineState& state);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void AddGameObject(std::shared_ptr<GameObject> gameObject);
    void Attach(GameObject& gameObject, std::shared_ptr<Component> component, bool isTransform);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    void SetActive(GameObject& gameObject, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void SetParent(GameObject& child, GameObject* parent);
    int SiblingIndex(const GameObject& gameObject) const;
    void SetSiblingIndex(GameObject& gameObject, int index);
    std::vector<Component*> Components(bool includeInactive) const;
    void LoadScene();
    std::size_t ObjectCount() const noexcept { return liveObjects_; }

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDestroys();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

    // Everything goes, with OnDisable/OnDestroy (the engine is ending).
    void DestroyAll();

    Coroutine StartCoroutine(MonoBehaviour& owner, Routine routine);
    void StopCoroutine(MonoBehaviour& owner, const Coroutine& coroutine);
    void StopAllCoroutines(MonoBehaviour& owner);

private:
    template <class F>
    void Broadcast(F&& call);
    void Activate(MonoBehaviour& behaviour);
    void Deactivate(MonoBehaviour& behaviour);
    void PropagateActivation(GameObject& gameObject, bool active);
    void QueueStart(MonoBehaviour& behaviour);
    void DestroyGameObject(GameObject& gameObject);
    void DestroyComponent(Component& component);
    std::vector<GameObject*>& SiblingsOf(const GameObject& gameObject);
    void Compact();
    void CompactRoots() const;
    void ClearGraveyard();

    void Advance(CoroutineState& state);
    bool Satisfied(const CoroutineState& state) const;
    void Fail(CoroutineState& state, std::exception_ptr error);
    void Finish(CoroutineState& state);
    void Stop(CoroutineState& state);

    EngineState& state_;
    // Destroying nulls entries in place (by the index each item keeps) and marks the list dirty; a
    // compaction between phases closes the gaps, so tearing down n objects costs O(n), not O(n^2).
    std::vector<std::shared_ptr<GameObject>> objects_;  // every live game object, in creation order
    mutable std::vector<GameObject*> roots_;            // root objects in sibling order
    std::vector<MonoBehaviour*> behaviours_;            // creation order; null once destroyed
    std::vector<MonoBehaviour*> pendingStart_;          // awoken, not yet started; null once handled
    std::size_t liveObjects_ = 0;
    bool objectsDirty_ = false;
    mutable bool rootsDirty_ = false;  // destroyed roots still listed (kept alive by the graveyard)
    bool behavioursDirty_ = false;
    bool startsDirty_ = false;
    bool coroutinesDirty_ = false;
    std::vector<std::weak_ptr<Object>> pendingDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::vector<std::shared_ptr<CoroutineState>> coroutines_;
    std::uint64_t lastOrder_ = 0;
    int looping_ = 0;  // loops of the engine running over the lists above
};

}  // namespace Engine::detail
