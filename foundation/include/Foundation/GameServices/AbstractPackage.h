#pragma once

#include <functional>
#include <memory>

#include "Foundation/GameServices/IAwaitInit.h"
#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Foundation/GameServices/IStatus.h"
#include "Foundation/GameServices/InitResult.h"
#include "Foundation/GameServices/Status.h"
#include "Tasks/Task.h"

namespace Foundation::GameServices {

namespace detail {
struct PackageCell;
}

// The status machine every package shares. A package puts its start-up work in Init(); when that work
// goes on asynchronously, it hands the task to RunInitAsync so a late failure still ends the start-up.
// Main thread only, except CurrentStatus, which any thread may read.
class AbstractPackage : public virtual IPackageAPI, public virtual IStatus, public virtual IAwaitInit {
public:
    AbstractPackage();
    ~AbstractPackage() override;
    AbstractPackage(const AbstractPackage&) = delete;
    AbstractPackage& operator=(const AbstractPackage&) = delete;

    // Ignored while Initializing or Initialized; otherwise Initializing, Init(), and PostInitialized().
    // An exception from Init() goes to the engine's error console and ends the start-up as failed.
    void InitAPI() final;

    Status CurrentStatus() const override;
    // Already complete once the status is final; otherwise a new wait, polled once per frame on the main
    // thread, that completes when the status becomes final.
    Tasks::Task<InitResult> InitTask() override;
    bool AutoInit() const override { return true; }
    bool Enable() const override { return true; }
    // The package's logger; nullptr when it has none (its status lines are then not written).
    virtual ILogger* Logger() const = 0;

protected:
    virtual void PostInitialized() {}
    // The package's own start-up work.
    virtual void Init() = 0;
    virtual void OnStatusChanged(Status) {}

    // The only way the status changes: Initializing, Initialized and InitializeFailed are set and logged
    // (also when unchanged); Idle is refused with a warning; any other value throws std::out_of_range.
    void SetStatus(Status status);

    // Watches start-up work that goes on after Init() returned: if the task faults (or is cancelled)
    // while the package is still Initializing, the failure goes to the engine's error console and the
    // status becomes InitializeFailed, on the main thread. Safe if the package is gone when the task ends.
    void RunInitAsync(Tasks::Task<> work);

    // Runs `next` on the main thread once the status is final (at once if it already is); dropped if the
    // package is gone by then.
    void ContinueWhenInitFinished(std::function<void()> next);

private:
    static Tasks::FireAndForget WatchInitWork(std::weak_ptr<detail::PackageCell> weak, Tasks::Task<> work);
    static Tasks::FireAndForget WhenInitFinished(std::shared_ptr<detail::PackageCell> cell,
                                                 std::function<void()> next);

    std::shared_ptr<detail::PackageCell> cell_;
};

}  // namespace Foundation::GameServices
