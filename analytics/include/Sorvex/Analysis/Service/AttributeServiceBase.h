#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/PackageService.h"
#include "Sorvex/Analysis/AttributeModule.h"

namespace Sorvex::Analysis::Service {

// What the attribution services share: their lines go to one of the platform loggers, prefixed, and
// the module can end a start that raised.
class AttributeServiceBase : public Foundation::GameServices::PackageService<AttributeModule> {
public:
    using PackageService::CurrentStatus;

    explicit AttributeServiceBase(AttributeModule* module)
        : PackageService(module), life_(std::make_shared<std::atomic<bool>>(true)) {}
    ~AttributeServiceBase() override { life_->store(false, std::memory_order_release); }

    // A start that raised ends InitializeFailed.
    void FailStart() { SetStatus(Foundation::GameServices::Status::InitializeFailed); }

protected:
    virtual Foundation::GameServices::ILogger& ServiceLogger() const = 0;
    virtual std::string_view Prefix() const = 0;
    // The prefix followed directly by the text, at the given level.
    void Log(std::string_view text, Foundation::GameServices::LogLevel level) override;
    // False once the service is gone: callbacks and continuations check it first.
    const std::shared_ptr<std::atomic<bool>>& Life() const noexcept { return life_; }

private:
    std::shared_ptr<std::atomic<bool>> life_;
};

}  // namespace Sorvex::Analysis::Service
