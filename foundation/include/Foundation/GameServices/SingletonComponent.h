#pragma once

#include <string>

#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Ref.h"
#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

// One hidden, persistent engine object per T (T derives from SingletonComponent<T>).
template <class T>
class SingletonComponent : public Engine::MonoBehaviour {
public:
    // The held instance; when none (or it was destroyed) an existing T in the scene is adopted, else a
    // hidden object named after T that survives scene loads is made. Main thread only.
    static T* Instance() {
        if (T* held = Held().get()) return held;
        if (T* found = Engine::Object::FindObjectOfType<T>(true)) {
            Held() = found;
            return found;
        }
        auto* object = Engine::GameObject::Create(TypeName<T>());
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(object);
        T* created = object->template AddComponent<T>();
        object->SetName(created->HiddenObjectName());
        return created;
    }

    static bool Exists() { return static_cast<bool>(Held()); }

    static void DestroySingleton() {
        if (T* held = Held().get()) {
            Held().reset();
            Engine::Object::DestroyImmediate(held->gameObject());
        }
    }

protected:
    SingletonComponent() = default;

    // A second instance is destroyed as soon as it is made (its object with it, unless that object
    // carries the held instance too); the first one stays.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* held = Held().get();
        if (held != nullptr && held != self) {
            duplicate_ = true;
            if (held->gameObject() == gameObject()) {
                Engine::Object::DestroyImmediate(this);
            } else {
                Engine::Object::DestroyImmediate(gameObject());
            }
            return;
        }
        Held() = self;
        OnSingletonAwake();
    }

    // For derived types: Awake of the held instance.
    virtual void OnSingletonAwake() {}
    virtual std::string HiddenObjectName() const { return TypeName<T>(); }
    bool IsDuplicate() const noexcept { return duplicate_; }

private:
    // A function-local static: T is complete by the time a member body asks for it.
    static Engine::Ref<T>& Held() {
        static Engine::Ref<T> held;
        return held;
    }
    bool duplicate_ = false;
};

}  // namespace Foundation::GameServices
