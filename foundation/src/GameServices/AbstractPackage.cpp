/*
 * Takes a package through its initialisation statuses and lets others wait for the outcome.
 * InitAPI runs the package's Init, which may hand asynchronous work to RunInitAsync, and SetStatus
 * records and reports each change. Waits and continuations hold the shared cell instead of the
 * package, so they can outlive it and learn from the cell that it has gone.
 */
#include "Foundation/GameServices/AbstractPackage.h"

#include <exception>
#include <utility>

#include "Engine/Debug.h"
#include "Engine/YieldInstruction.h"
#include "Foundation/GameServices/StatusLine.h"
#include "Foundation/GameServices/WaitUntilExtension.h"
#include "PackageCell.h"

namespace Foundation::GameServices {

namespace {

Tasks::Task<InitResult> WaitForFinalStatus(std::shared_ptr<detail::PackageCell> cell) {
    // A named awaiter, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto finished = WaitUntilExtension::GetAwaiter(Engine::WaitUntil([cell] {
        // Without the gone flag, a package destroyed in mid-initialisation would leave its waiters
        // polling for ever. They end with Failure, since the status never became Initialized.
        return IsFinal(cell->status.load(std::memory_order_acquire)) ||
               cell->gone.load(std::memory_order_acquire);
    }));
    co_await finished;
    co_return cell->status.load(std::memory_order_acquire) == Status::Initialized ? InitResult::Success
                                                                                  : InitResult::Failure;
}

}  // namespace

AbstractPackage::AbstractPackage() : cell_(std::make_shared<detail::PackageCell>()) {
    cell_->owner = this;
}

AbstractPackage::~AbstractPackage() {
    cell_->owner = nullptr;
    cell_->gone.store(true, std::memory_order_release);
}

void AbstractPackage::InitAPI() {
    const Status status = CurrentStatus();
    // A repeated call during or after a successful initialisation does nothing, but a failed
    // package passes this test and can be tried again.
    if (status == Status::Initializing || status == Status::Initialized) return;
    SetStatus(Status::Initializing);
    try {
        Init();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        SetStatus(Status::InitializeFailed);
    }
    // Runs after a failed Init too, and possibly while asynchronous work is still pending, so
    // reaching it does not mean success.
    PostInitialized();
}

Status AbstractPackage::CurrentStatus() const {
    return cell_->status.load(std::memory_order_acquire);
}

Tasks::Task<InitResult> AbstractPackage::InitTask() {
    switch (CurrentStatus()) {
        case Status::Initialized:
            return Tasks::FromResult(InitResult::Success);
        case Status::InitializeFailed:
            return Tasks::FromResult(InitResult::Failure);
        default:
            // Covers a package that has not been started, so the task may be taken before InitAPI.
            return WaitForFinalStatus(cell_);
    }
}

void AbstractPackage::SetStatus(Status status) {
    const StatusLine line = StatusLineOf(status);
    // Stored before the log line and the hook, so both see the new status. Idle is logged but
    // never stored.
    if (status != Status::Idle) cell_->status.store(status, std::memory_order_release);
    if (ILogger* logger = Logger()) logger->Log(line.text, line.level);
    if (status == Status::Idle) return;  // refused: no change to report
    OnStatusChanged(status);
}

// Resumes on the context RunInitAsync was called on (the main thread, from Init).
Tasks::FireAndForget AbstractPackage::WatchInitWork(std::weak_ptr<detail::PackageCell> weak,
                                                    Tasks::Task<> work) {
    std::exception_ptr failure;
    try {
        co_await work;
    } catch (...) {
        failure = std::current_exception();
    }
    // Finished work does not set Initialized; the package has to report that through SetStatus
    // itself.
    if (!failure) co_return;
    Engine::Debug::LogException(failure);
    auto cell = weak.lock();
    if (!cell || cell->owner == nullptr) co_return;
    // If the status has already moved on, a late failure is logged but does not overturn it.
    if (cell->status.load(std::memory_order_acquire) != Status::Initializing) co_return;
    cell->owner->SetStatus(Status::InitializeFailed);
}

void AbstractPackage::RunInitAsync(Tasks::Task<> work) {
    if (!work.IsValid()) return;
    WatchInitWork(cell_, std::move(work));
}

Tasks::FireAndForget AbstractPackage::WhenInitFinished(std::shared_ptr<detail::PackageCell> cell,
                                                       std::function<void()> next) {
    // With a final status already set, next runs inside the caller's own call. It runs after
    // success and failure alike.
    if (!IsFinal(cell->status.load(std::memory_order_acquire))) {
        Tasks::Task<InitResult> finished = WaitForFinalStatus(cell);
        co_await finished;
    }
    // The package may have been destroyed during the wait; next is then dropped, as it may refer
    // to the package.
    if (cell->owner == nullptr) co_return;
    next();
}

void AbstractPackage::ContinueWhenInitFinished(std::function<void()> next) {
    WhenInitFinished(cell_, std::move(next));
}

}  // namespace Foundation::GameServices
