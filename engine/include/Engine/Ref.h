#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Object.h"

namespace Engine {

// A weak handle to an engine object: tests false once the object is destroyed (or freed), and never
// dangles. Any thread may test it; use the object itself on the main thread.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}  // NOLINT: implicit like a pointer
    Ref(T* object) {                 // NOLINT: implicit like a pointer
        if (object == nullptr) return;
        if (auto strong = object->weak_from_this().lock()) {
            weak_ = std::shared_ptr<T>(strong, object);
        }
    }
    Ref(const std::shared_ptr<T>& object) : weak_(object) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const noexcept {
        static_assert(std::is_base_of_v<Object, T>, "Ref holds engine objects");
        auto strong = weak_.lock();
        return strong && !strong->IsDestroyed() ? strong.get() : nullptr;
    }
    // The object kept alive while the caller holds the result; null when absent.
    std::shared_ptr<T> lock() const noexcept {
        auto strong = weak_.lock();
        return strong && !strong->IsDestroyed() ? strong : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    void reset() noexcept { weak_.reset(); }

    // Two refs are equal when they name the same object (alive or not).
    friend bool operator==(const Ref& a, const Ref& b) noexcept {
        return !a.weak_.owner_before(b.weak_) && !b.weak_.owner_before(a.weak_);
    }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }

private:
    std::weak_ptr<T> weak_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine
