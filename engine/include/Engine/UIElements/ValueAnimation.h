#pragma once

#include <functional>
#include <memory>

namespace Engine::UIElements {

class VisualElement;

// A value moving from one number to another over a time span of the panel's clock (the engine's
// real-time clock). Made by VisualElement::Animate.
class ValueAnimation {
public:
    using Easing = std::function<float(float)>;

    // The engine's default easing: quadratic ease-out.
    static float OutQuad(float t) noexcept { return t * (2.0f - t); }
    static float Linear(float t) noexcept { return t; }

    ValueAnimation& OnCompleted(std::function<void()> callback) {
        onCompleted_ = std::move(callback);
        return *this;
    }
    ValueAnimation& Ease(Easing easing) {
        easing_ = std::move(easing);
        return *this;
    }
    void Stop() noexcept { running_ = false; }
    bool isRunning() const noexcept { return running_; }
    int durationMs() const noexcept { return durationMs_; }

    ValueAnimation(std::weak_ptr<VisualElement> element, float from, float to, int durationMs,
                   std::function<void(VisualElement&, float)> onValue)
        : element_(std::move(element)), from_(from), to_(to), durationMs_(durationMs), onValue_(std::move(onValue)) {}

private:
    friend class Panel;
    // Applies the value at `now`; false once finished (or its element is gone).
    bool Tick(double now);

    std::weak_ptr<VisualElement> element_;
    float from_;
    float to_;
    int durationMs_;
    std::function<void(VisualElement&, float)> onValue_;
    std::function<void()> onCompleted_;
    Easing easing_ = OutQuad;
    double start_ = -1.0;
    bool running_ = true;
};

}  // namespace Engine::UIElements
