#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Engine/HideFlags.h"

namespace Engine {

class Component;
namespace detail {
class World;
}

// Base of everything the engine knows by identity: game objects, components, assets. The engine owns
// scene objects; a destroyed object counts as absent (IsAlive false, every Ref to it null) and is
// freed at the end of the frame, so a raw pointer taken during a call stays valid until then.
// Hold objects across frames through Engine::Ref.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual std::string name() const;
    virtual void SetName(std::string name);
    int GetInstanceID() const noexcept { return instanceId_; }
    HideFlags hideFlags() const noexcept { return hideFlags_; }
    void SetHideFlags(HideFlags flags) noexcept { hideFlags_ = flags; }

    bool IsDestroyed() const noexcept { return destroyed_.load(std::memory_order_acquire); }
    static bool IsAlive(const Object* object) noexcept { return object != nullptr && !object->IsDestroyed(); }

    // At the end of the current frame. A component's destroy removes only it; a game object's takes
    // its components and children along.
    static void Destroy(Object* object);
    // Now: OnDisable/OnDestroy run before this returns.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root game object across LoadScene.
    static void DontDestroyOnLoad(Object* object);

    // The first live component of type T, in creation order of the game objects (active ones only
    // unless asked).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class detail::World;
    static std::vector<Component*> AllComponents(bool includeInactive);

    std::string name_;
    int instanceId_;
    HideFlags hideFlags_ = HideFlags::None;
    std::atomic<bool> destroyed_{false};
    bool destroying_ = false;
    bool destroyPending_ = false;
};

}  // namespace Engine
