#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Assets/OperationStatus.h"

namespace Platform::Assets {

// An asynchronous operation of the game run by the package's operation system: OnStart when it is
// started, OnUpdate once per engine frame while it is processing, OnAbort when it is aborted. It ends
// when OnStart or OnUpdate sets Succeed or Failed; its completion handlers then run. Main thread.
class GameAsyncOperation {
public:
    using CompletedHandler = std::function<void(GameAsyncOperation&)>;

    virtual ~GameAsyncOperation() = default;

    OperationStatus Status() const noexcept { return status_; }
    const std::string& Error() const noexcept { return error_; }
    float Progress() const noexcept { return progress_; }
    bool IsDone() const noexcept {
        return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed;
    }

    // Runs when the operation ends (at once when it has).
    void Completed(CompletedHandler handler);

    // Stops a running operation: OnAbort, then status Failed with the error "user abort".
    void Abort();

    // For the operation system.
    void Begin();
    void Tick();
    void FinishIfDone();

protected:
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnAbort() = 0;

    void SetStatus(OperationStatus status) noexcept { status_ = status; }
    void SetError(std::string error) { error_ = std::move(error); }
    void SetProgress(float progress) noexcept { progress_ = progress; }

private:
    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    bool completed_ = false;
    std::vector<CompletedHandler> handlers_;
};

}  // namespace Platform::Assets
