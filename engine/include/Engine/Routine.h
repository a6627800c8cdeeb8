#pragma once

#include <any>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "Engine/AsyncOperation.h"
#include "Engine/Coroutine.h"
#include "Engine/YieldInstruction.h"

namespace Engine {

class YieldValue;

// Any other value a routine yields: it waits one frame and becomes the routine's current value,
// e.g. co_yield Engine::Value(42).
struct Value {
    Value() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    explicit Value(T&& v) : value(std::forward<T>(v)) {}
    std::any value;
};

// A frame-stepped routine: a C++20 coroutine that co_yields waits. Lazy: nothing runs until the first
// MoveNext (StartCoroutine does that at once). Copies share one coroutine frame.
//
//     Engine::Routine Blink(Light* light) {
//         for (;;) { light->Toggle(); co_yield Engine::WaitForSeconds(0.5); }
//     }
//
// Mind lambdas: the frame of a lambda coroutine refers to the lambda object, so a capturing lambda
// must outlive its routine. StartCoroutine([&]() -> Routine {...}()) leaves the captures dangling;
// use a function (or member function) taking its inputs as parameters, which the frame copies.
class Routine {
public:
    struct promise_type;

    Routine() noexcept = default;

    // Runs to the next yield; false once the routine has ended. An exception escaping the routine
    // ends it and is rethrown here.
    bool MoveNext();
    // The last yielded value (kept after the end; a next-frame value before the first yield).
    const YieldValue& Current() const noexcept;
    bool IsDone() const noexcept;
    bool IsRunning() const noexcept;
    // A failure that stops the coroutine this routine was started as (an exception from it or from a
    // routine it yielded, or from a wait condition it yielded) goes to the handler instead of the
    // console.
    void OnFailure(std::function<void(std::exception_ptr)> handler);
    explicit operator bool() const noexcept { return frame_ != nullptr; }
    friend bool operator==(const Routine& a, const Routine& b) noexcept { return a.frame_ == b.frame_; }

private:
    struct Frame;
    friend class detail::World;
    std::shared_ptr<Frame> frame_;
};

enum class YieldKind {
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,
    While,
    Custom,
    Routine,
    Operation,
    Coroutine,
    Value
};

// What a routine yielded: one of the waits, a nested routine, an operation, a started coroutine, or
// a plain value.
class YieldValue {
public:
    using Variant = std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                                 std::shared_ptr<CustomYieldInstruction>, Routine,
                                 std::shared_ptr<AsyncOperation>, Coroutine, Value>;

    YieldValue() noexcept = default;
    YieldValue(std::nullptr_t) noexcept {}                    // NOLINT: co_yield nullptr
    YieldValue(NextFrame) noexcept {}                         // NOLINT
    YieldValue(WaitForSeconds w) noexcept : v_(w) {}          // NOLINT
    YieldValue(WaitForSecondsRealtime w) noexcept : v_(w) {}  // NOLINT
    YieldValue(WaitUntil w) : v_(std::move(w)) {}             // NOLINT
    YieldValue(WaitWhile w) : v_(std::move(w)) {}             // NOLINT
    YieldValue(Routine r) noexcept : v_(std::move(r)) {}      // NOLINT
    YieldValue(Coroutine c) noexcept : v_(std::move(c)) {}    // NOLINT
    YieldValue(Value v) noexcept : v_(std::move(v)) {}        // NOLINT
    template <class T, std::enable_if_t<std::is_base_of_v<CustomYieldInstruction, T>, int> = 0>
    YieldValue(std::shared_ptr<T> w) : v_(std::shared_ptr<CustomYieldInstruction>(std::move(w))) {}  // NOLINT
    template <class T, std::enable_if_t<std::is_base_of_v<AsyncOperation, T>, int> = 0>
    YieldValue(std::shared_ptr<T> op) : v_(std::shared_ptr<AsyncOperation>(std::move(op))) {}  // NOLINT

    YieldKind kind() const noexcept { return static_cast<YieldKind>(v_.index()); }
    const Variant& variant() const noexcept { return v_; }
    bool IsNextFrame() const noexcept { return kind() == YieldKind::NextFrame; }

    // The yielded alternative of type T (e.g. Routine, WaitForSeconds, std::shared_ptr<AsyncOperation>),
    // or the content of a yielded Value when it holds a T; otherwise null.
    template <class T>
    const T* As() const noexcept {
        if constexpr (IsAlternative<T>()) {
            return std::get_if<T>(&v_);
        } else {
            const auto* v = std::get_if<Value>(&v_);
            return v ? std::any_cast<T>(&v->value) : nullptr;
        }
    }
    // The yielded operation (any derived type), or null.
    std::shared_ptr<AsyncOperation> operation() const noexcept {
        const auto* op = std::get_if<std::shared_ptr<AsyncOperation>>(&v_);
        return op ? *op : nullptr;
    }
    // The content of a yielded Value, or null.
    const std::any* value() const noexcept {
        const auto* v = std::get_if<Value>(&v_);
        return v ? &v->value : nullptr;
    }

private:
    template <class T, std::size_t I = 0>
    static constexpr bool IsAlternative() {
        if constexpr (I == std::variant_size_v<Variant>) {
            return false;
        } else {
            return std::is_same_v<T, std::variant_alternative_t<I, Variant>> || IsAlternative<T, I + 1>();
        }
    }
    Variant v_;
};

struct Routine::promise_type {
    YieldValue current;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(YieldValue value) noexcept {
        current = std::move(value);
        return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

struct Routine::Frame {
    explicit Frame(std::coroutine_handle<promise_type> h) noexcept : handle(h) {}
    ~Frame() {
        if (handle) handle.destroy();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::coroutine_handle<promise_type> handle;
    bool running = false;
    bool scheduled = false;  // driven by a started coroutine
    std::function<void(std::exception_ptr)> onFailure;
};

inline Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine.frame_ = std::make_shared<Frame>(std::coroutine_handle<promise_type>::from_promise(*this));
    return routine;
}

}  // namespace Engine
