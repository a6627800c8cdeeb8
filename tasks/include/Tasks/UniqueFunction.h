/*
 * Wraps a callable, move-only ones included, in a single movable object. The converting
 * constructor picks inline or heap storage at compile time and records the choice by pointing ops_
 * at a static table of functions for that callable type. Calls, moves and destruction go through
 * the table, so no other code needs the type. A null ops_ is the empty state, and ops_ also
 * decides which union member is live.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Tasks {

template <class Signature>
class UniqueFunction;

// A move-only callable with inline storage for small captures (a coroutine handle, a pointer or two),
// so posting a resumption to a queue does not allocate.
template <class R, class... Args>
class UniqueFunction<R(Args...)> {
public:
    // With 8-byte pointers this is 24 bytes.
    static constexpr std::size_t kInlineSize = 3 * sizeof(void*);

    UniqueFunction() noexcept = default;
    UniqueFunction(std::nullptr_t) noexcept {}

    // Excluding UniqueFunction itself keeps this template from competing with the move constructor
    // and the deleted copy.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, UniqueFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    UniqueFunction(F&& f) {  // NOLINT: implicit like std::function
        // A null function or member pointer leaves the object empty, so operator bool reports
        // false.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (f == nullptr) return;
        }
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kOps;
        } else {
            heap_ = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>::kOps;
        }
    }

    UniqueFunction(UniqueFunction&& other) noexcept { MoveFrom(other); }
    UniqueFunction& operator=(UniqueFunction&& other) noexcept {
        // Without this check a self-move would destroy the target before moving it.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    UniqueFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    UniqueFunction(const UniqueFunction&) = delete;
    UniqueFunction& operator=(const UniqueFunction&) = delete;
    ~UniqueFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // The object must not be empty, since ops_ is dereferenced unchecked.
    R operator()(Args... args) { return ops_->invoke(this, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(UniqueFunction*, Args&&...);
        void (*move)(UniqueFunction* to, UniqueFunction* from) noexcept;
        void (*destroy)(UniqueFunction*) noexcept;
    };

    template <class D>
    static constexpr bool FitsInline() {
        // Moves are noexcept, so a callable whose move may throw goes to the heap, where only the
        // pointer changes hands.
        return sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    struct InlineOps {
        static D* Get(UniqueFunction* f) { return std::launder(reinterpret_cast<D*>(f->storage_)); }
        static R Invoke(UniqueFunction* f, Args&&... args) { return (*Get(f))(std::forward<Args>(args)...); }
        // Also ends the source object's lifetime, which is why MoveFrom clears other.ops_ without
        // calling destroy.
        static void Move(UniqueFunction* to, UniqueFunction* from) noexcept {
            ::new (static_cast<void*>(to->storage_)) D(std::move(*Get(from)));
            Get(from)->~D();
        }
        static void Destroy(UniqueFunction* f) noexcept { Get(f)->~D(); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    template <class D>
    struct HeapOps {
        static R Invoke(UniqueFunction* f, Args&&... args) {
            return (*static_cast<D*>(f->heap_))(std::forward<Args>(args)...);
        }
        static void Move(UniqueFunction* to, UniqueFunction* from) noexcept {
            to->heap_ = from->heap_;
            from->heap_ = nullptr;
        }
        static void Destroy(UniqueFunction* f) noexcept { delete static_cast<D*>(f->heap_); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    // Expects this object to be empty; a target still held would be overwritten without being
    // destroyed.
    void MoveFrom(UniqueFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(this, &other);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void Reset() noexcept {
        if (ops_ == nullptr) return;
        ops_->destroy(this);
        ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    union {
        alignas(std::max_align_t) unsigned char storage_[kInlineSize];
        void* heap_;
    };
};

using Action = UniqueFunction<void()>;

}  // namespace Tasks
