#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "Foundation/GameServices/IService.h"
#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/Status.h"
#include "Foundation/GameServices/StatusLine.h"
#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

// One back end of a module (TModule has Logger()). Its status may be reported from any thread.
template <class TModule>
class PackageService : public virtual IService {
public:
    explicit PackageService(TModule* mainModule) : MainModule(mainModule) {}

    Status CurrentStatus() const noexcept { return status_.load(std::memory_order_acquire); }

    // Starts the service once: only when enabled and not already Initializing or Initialized.
    void Init() override {
        if (!Enable()) return;
        const Status status = CurrentStatus();
        if (status == Status::Initializing || status == Status::Initialized) return;
        SetStatus(Status::Initializing);
        OnInitializing(*MainModule);
    }

protected:
    virtual std::string ServiceTag() const { return ShortTypeName(typeid(*this)); }
    virtual void OnInitializing(TModule& mainModule) = 0;

    // Setting the status the service already has does nothing; otherwise the same lines as a package.
    virtual void SetStatus(Status status) {
        StatusLine line{};
        {
            std::lock_guard lock(mutex_);
            if (status_.load(std::memory_order_relaxed) == status) return;
            line = StatusLineOf(status);
            if (status != Status::Idle) status_.store(status, std::memory_order_release);
        }
        Log(line.text, line.level);
    }

    // Through the module's logger, prefixed "|" + the wrapped service name + ":".
    virtual void Log(std::string_view text, LogLevel level) {
        if (MainModule == nullptr) return;
        ILogger* logger = MainModule->Logger();
        if (logger == nullptr || !logger->IsLoggable(level)) return;
        std::string line = "|";
        line += LogUtils::ServiceTagWrapper(ServiceTag());
        line += ':';
        line += text;
        logger->Log(line, level);
    }

    bool InitSucceed() const noexcept { return CurrentStatus() == Status::Initialized; }

    TModule* const MainModule;

private:
    std::mutex mutex_;
    std::atomic<Status> status_{Status::Idle};
};

}  // namespace Foundation::GameServices
