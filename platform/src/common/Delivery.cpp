#include "common/Delivery.h"

#include <utility>

#include "Engine/GameEngine.h"
#include "Tasks/Executor.h"

namespace Platform::detail {

namespace {
// Re-posts itself once per drain: a post made during a drain runs at the next frame's drain.
struct FrameChain {
    int left;
    DeliveryThread thread;
    Tasks::Action action;
    Engine::MainThreadQueue* queue;

    void operator()() {
        if (--left > 0) {
            Engine::MainThreadQueue* q = queue;
            q->Post(std::move(*this));  // nothing of *this is touched after the move
            return;
        }
        if (thread == DeliveryThread::Worker) {
            Tasks::DefaultExecutor().Post(std::move(action));
        } else {
            action();
        }
    }
};
}  // namespace

void DeliverAfterFrames(int frames, DeliveryThread thread, Tasks::Action action) {
    if (frames <= 0 || !Engine::GameEngine::Exists()) {
        if (thread == DeliveryThread::Worker) {
            Tasks::DefaultExecutor().Post(std::move(action));
        } else {
            action();
        }
        return;
    }
    Engine::MainThreadQueue& queue = Engine::GameEngine::Get().Queue();
    queue.Post(FrameChain{frames, thread, std::move(action), &queue});
}

}  // namespace Platform::detail
