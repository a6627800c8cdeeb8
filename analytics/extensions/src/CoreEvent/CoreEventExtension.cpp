/*
 * Brings the core event rules to life in one asynchronous start: events are queued while the
 * remote rules are fetched, the store is then merged, and only afterwards is the queue replayed
 * and the minute timer attached. The store does the counting and reporting; the code here decides
 * when it sees an event. Every callback holds the shared life flag, which the destructor clears,
 * so that a late call does nothing.
 */
#include "Sorvex/Analysis/CoreEvent/CoreEventExtension.h"

#include "../UserValue/ExtensionSupport.h"

#include <stdexcept>

#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventTimer.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace Sorvex::Extension::CoreEvent {

using Foundation::GameServices::Status;
using RemoteConfig::FetchResult;
using RemoteConfig::RemoteSource;

CoreEventTimer& CoreEventTimer::Instance() {
    static Engine::Ref<CoreEventTimer> instance;
    return Extension::detail::TimerInstance(instance);
}

CoreEventExtension::CoreEventExtension(std::shared_ptr<IValueReporting> reporting)
    : settings_(Setting::CoreEventSetting::LoadSettings()),
      logger_(Foundation::GameServices::LogUtils::Provide(ExtensionId, settings_->LogLevel)),
      reporting_(reporting ? std::move(reporting) : ResolveValueReporting()),
      life_(std::make_shared<Life>()) {}

CoreEventExtension::~CoreEventExtension() {
    life_->alive = false;
}

void CoreEventExtension::Init() {
    RunInitAsync(StartAsync(life_));
}

Tasks::Task<> CoreEventExtension::StartAsync(std::shared_ptr<Life> life) {
    auto* analysis = Core::S::Resolve<Analysis::IAnalysis>();
    if (analysis == nullptr) throw std::runtime_error("IAnalysis is not registered");
    // Sending goes on during the fetch, when the rules are not merged yet, so these events are
    // held back instead of being lost.
    const Analysis::ListenerToken queueing =
        analysis->AddOnSendEvent([this, life](Analysis::IAnalysis*, const Analysis::EventInfoPtr& info) {
            if (life->alive && info) pending_.push_back(info);
        });
    store_ = std::make_unique<CoreEventStore>(settings_->CoreEventRecordStoragePath,
                                              settings_->CoreEventConditionsStoragePath, logger_, reporting_);
    auto* remote = Core::S::Resolve<RemoteConfig::IRemoteConfig>();
    if (remote == nullptr) throw std::runtime_error("IRemoteConfig is not registered");
    Tasks::Task<FetchResult> fetch = remote->GetFetchResultAsync(RemoteSource::Firebase);
    const FetchResult result = co_await fetch;
    // The object may have been destroyed during the wait, so the flag is tested before any member
    // is touched again.
    if (!life->alive) co_return;
    // Any other result leaves the conditions kept from an earlier start in force.
    if (result == FetchResult::Success) {
        store_->ReplaceConditions(remote->GetValue(settings_->RemoteConfigKey, RemoteSource::Firebase).StringValue());
    }
    store_->Merge();
    // The queueing listener goes before the direct one comes, and nothing is awaited in between,
    // so no event is both queued and processed live.
    analysis->RemoveOnSendEvent(queueing);
    analysis->AddOnSendEvent([this, life](Analysis::IAnalysis*, const Analysis::EventInfoPtr& info) {
        if (life->alive && info) store_->Process(info->EventName);
    });
    std::vector<Analysis::EventInfoPtr> pending;
    pending.swap(pending_);
    for (const Analysis::EventInfoPtr& info : pending) store_->Process(info->EventName);
    CoreEventTimer::Instance().EveryMinuteEvent.Subscribe([this, life](MinuteTimer*) {
        if (life->alive) store_->EveryMinute();
    });
    SetStatus(Status::Initialized);
}

}  // namespace Sorvex::Extension::CoreEvent
