/*
 * Drives an operation from Begin through Tick updates to its completion handlers. FinishIfDone
 * fires the handlers once IsDone holds; Abort only sets the failed state and runs no handlers
 * itself.
 */
#include "Platform/Assets/GameAsyncOperation.h"

#include <utility>

namespace Platform::Assets {

void GameAsyncOperation::Completed(CompletedHandler handler) {
    if (!handler) return;
    if (completed_) {
        handler(*this);
        return;
    }
    handlers_.push_back(std::move(handler));
}

void GameAsyncOperation::Begin() {
    if (status_ != OperationStatus::None) return;
    status_ = OperationStatus::Processing;
    OnStart();
}

void GameAsyncOperation::Tick() {
    if (status_ == OperationStatus::Processing) OnUpdate();
}

void GameAsyncOperation::Abort() {
    if (IsDone()) return;
    OnAbort();
    status_ = OperationStatus::Failed;
    error_ = "user abort";
}

void GameAsyncOperation::FinishIfDone() {
    if (completed_ || !IsDone()) return;
    completed_ = true;
    // Moved out first, so a handler that calls Completed cannot disturb this loop; completed_ is
    // already true, so the new handler runs at once.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers) handler(*this);
}

}  // namespace Platform::Assets
