#pragma once

#include <memory>

namespace Engine {

class YieldValue;
namespace detail {
struct CoroutineState;
class World;
}  // namespace detail

// Handle of a routine started by MonoBehaviour::StartCoroutine. Copyable; an empty handle is done.
class Coroutine {
public:
    Coroutine() noexcept = default;

    bool IsDone() const noexcept;
    // The last value the started routine itself yielded (not one of its nested routines).
    YieldValue Current() const;
    explicit operator bool() const noexcept { return state_ != nullptr; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) noexcept { return a.state_ == b.state_; }

private:
    friend class detail::World;
    explicit Coroutine(std::shared_ptr<detail::CoroutineState> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<detail::CoroutineState> state_;
};

}  // namespace Engine
