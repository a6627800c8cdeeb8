#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/PackageService.h"
#include "Tasks/Task.h"
#include "Sorvex/Analysis/IAnalysisService.h"

namespace Sorvex::Analysis::Module {
class AnalysisModule;
}

namespace Sorvex::Analysis::Service {

// One analytics service of the analysis package. Until its SDK is ready it queues properties and
// events; when it becomes ready it sends, on the main thread, first the properties, then the events, in
// arrival order (entries that arrive before that flush ran join the queue). A sensitive event is dropped
// at sending while the user refuses privacy. Entries come from the module on the main thread; the status
// may change on any thread.
class AnalysisServiceBase : public Foundation::GameServices::PackageService<Module::AnalysisModule>,
                            public virtual IAnalysisService {
public:
    explicit AnalysisServiceBase(Module::AnalysisModule* module);
    ~AnalysisServiceBase() override;

    void OnSendEvent(IAnalysis* sender, const EventInfoPtr& info) override;
    void OnSetUserProperty(IAnalysis* sender, const PropertyInfo& info) override;
    Tasks::AtomicEvent<Analysis::Platform, const std::string&>& CampaignEvent() override { return campaignEvent_; }

    virtual Foundation::GameServices::ILogger& Logger() const = 0;
    // Main thread.
    std::size_t WaitingEvents() const noexcept { return EventWaitQueue.size(); }
    std::size_t WaitingProperties() const noexcept { return PropertyWaitQueue.size(); }

protected:
    // Posts the flush to the main thread when the status becomes Initialized.
    void SetStatus(Foundation::GameServices::Status status) override;
    // "|[Analytics]:" + text, through the service's own logger.
    void Log(std::string_view text, Foundation::GameServices::LogLevel level) override;

    // The queue flush (main thread).
    void OnInitSucceed();
    // The privacy test, the log line and the SDK send.
    void SendEvent(const EventInfoPtr& info);

    virtual void SdkSendEvent(const EventInfoPtr& info) = 0;
    virtual void SdkSetUserProperty(const std::string& key, const std::string& value) = 0;

    // False once the service is gone: work that ends later checks it on the main thread.
    const std::shared_ptr<std::atomic<bool>>& Life() const noexcept { return life_; }

    std::deque<EventInfoPtr> EventWaitQueue;
    std::deque<PropertyInfo> PropertyWaitQueue;

private:
    void SetProperty(const PropertyInfo& info);

    Tasks::AtomicEvent<Analysis::Platform, const std::string&> campaignEvent_;
    // Main thread: the flush has started, so entries go straight to the SDK.
    bool flushed_ = false;
    std::shared_ptr<std::atomic<bool>> life_;
};

}  // namespace Sorvex::Analysis::Service
