#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/Routine.h"

namespace Engine {

// A script: the engine calls its hooks. Awake (and OnEnable) when added to an active object, Start
// once before its first Update, Update every frame while active and enabled, the application hooks
// when the host delivers them, OnDisable/OnDestroy when it goes. An exception from a hook is logged
// to the console and the engine goes on.
class MonoBehaviour : public Behaviour {
public:
    // Runs the routine now up to its first yield, then once per frame as its waits end. Stopped when
    // the object is deactivated or destroyed. On an inactive object: an error line and an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

protected:
    MonoBehaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class detail::World;
    std::uint64_t order_ = 0;
    // Where the engine's lists hold it, so destroying it costs no scan of them.
    std::size_t behaviourIndex_ = static_cast<std::size_t>(-1);
    std::size_t startIndex_ = static_cast<std::size_t>(-1);
    // The coroutines it started (ended ones are pruned as new ones start).
    std::vector<std::shared_ptr<detail::CoroutineState>> routines_;
    std::size_t routinesPruneAt_ = 8;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace Engine
