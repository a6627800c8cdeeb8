/*
 * Stands between the analysis module and one SDK, holding back what arrives too early. Events and
 * properties go into two waiting queues until the status is Initialized and the posted
 * OnInitSucceed has run; from then on they go straight to the SDK hooks. Sensitive events are
 * checked against the privacy state just before sending. The queues have no lock, so calls must
 * come from the main thread.
 */
#include "Sorvex/Analysis/Service/AnalysisServiceBase.h"

#include <exception>

#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Analysis/PrivacyState.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::LogLevel;
using Foundation::GameServices::MainThreadSyncContext;
using Foundation::GameServices::Status;

namespace {
constexpr const char* kEventQueued =
    "The event has been added to the waiting queue and will be sent after initialization";
constexpr const char* kPropertyQueued =
    "The user property has been added to the waiting queue and will be sent after initialization";
}  // namespace

AnalysisServiceBase::AnalysisServiceBase(Module::AnalysisModule* module)
    : PackageService(module), life_(std::make_shared<std::atomic<bool>>(true)) {}

AnalysisServiceBase::~AnalysisServiceBase() {
    // Turns a still posted OnInitSucceed into a no-op; its lambda holds its own reference to the
    // flag.
    life_->store(false, std::memory_order_release);
}

void AnalysisServiceBase::Log(std::string_view text, LogLevel level) {
    Foundation::GameServices::ILogger& logger = Logger();
    if (!logger.IsLoggable(level)) return;
    std::string line = "|[Analytics]:";
    line += text;
    logger.Log(line, level);
}

void AnalysisServiceBase::SetStatus(Status status) {
    // Read before the base call changes it, so that only the step into Initialized posts a flush
    // and a repeated Initialized does not.
    const Status old = CurrentStatus();
    PackageService::SetStatus(status);
    if (status != Status::Initialized || old == Status::Initialized) return;
    auto life = life_;
    // Until the posted call has run, flushed_ is false and new events still line up behind the
    // older ones, though the status already says Initialized.
    MainThreadSyncContext::Post([this, life] {
        if (life->load(std::memory_order_acquire)) OnInitSucceed();
    });
}

void AnalysisServiceBase::OnInitSucceed() {
    flushed_ = true;
    // One failing SDK call must not keep the rest of the queue back.
    while (!PropertyWaitQueue.empty()) {
        PropertyInfo info = std::move(PropertyWaitQueue.front());
        // Popped before the SDK call, so an entry that throws is not tried again.
        PropertyWaitQueue.pop_front();
        try {
            SetProperty(info);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
    // Events follow once the properties are set, so the SDK already knows the waiting properties
    // when the waiting events reach it.
    while (!EventWaitQueue.empty()) {
        EventInfoPtr info = std::move(EventWaitQueue.front());
        EventWaitQueue.pop_front();
        try {
            SendEvent(info);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
}

void AnalysisServiceBase::OnSendEvent(IAnalysis*, const EventInfoPtr& info) {
    if (flushed_ && CurrentStatus() == Status::Initialized) {
        SendEvent(info);
        return;
    }
    if (info && Logger().IsLoggable(LogLevel::Warn)) {
        Log("EVENT_NO_SEND : " + info->EventName + " => " + kEventQueued, LogLevel::Warn);
    }
    // A null event is queued too; SendEvent skips it during the flush.
    EventWaitQueue.push_back(info);
}

void AnalysisServiceBase::OnSetUserProperty(IAnalysis*, const PropertyInfo& info) {
    if (flushed_ && CurrentStatus() == Status::Initialized) {
        SetProperty(info);
        return;
    }
    if (Logger().IsLoggable(LogLevel::Warn)) {
        Log("USER_PROPERTY_NO_SET : " + info.Key + " => " + kPropertyQueued, LogLevel::Warn);
    }
    PropertyWaitQueue.push_back(info);
}

void AnalysisServiceBase::SetProperty(const PropertyInfo& info) {
    if (Logger().IsLoggable(LogLevel::Info)) {
        Log("USER_PROPERTY_SET : " + info.Key + " => " + info.Value, LogLevel::Info);
    }
    SdkSetUserProperty(info.Key, info.Value);
}

void AnalysisServiceBase::SendEvent(const EventInfoPtr& info) {
    if (!info) return;
    // The privacy state is read at sending time, so a sensitive event that waited in the queue is
    // dropped if the user has refused by then.
    if (info->IsSensitivity && PrivacyState::IsPrivacyRefused()) {
        if (Logger().IsLoggable(LogLevel::Warn)) {
            Log("EVENT_NO_SEND : " + info->EventName + " => User disagrees with privacy", LogLevel::Warn);
        }
        return;
    }
    if (Logger().IsLoggable(LogLevel::Info)) Log("EVENT_SEND : " + info->ToString(), LogLevel::Info);
    SdkSendEvent(info);
}

}  // namespace Sorvex::Analysis::Service
