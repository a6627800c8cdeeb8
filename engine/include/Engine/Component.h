#pragma once

#include <string>
#include <vector>

#include "Engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a game object. Its name is the game object's name.
class Component : public Object {
public:
    GameObject* gameObject() const noexcept { return gameObject_; }
    Transform* transform() const noexcept;

    std::string name() const override;
    void SetName(std::string name) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class detail::World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace Engine

#include "Engine/GameObject.h"  // the templates above need the full game object
