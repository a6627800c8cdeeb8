/*
 * Connects revenue and event sources to the stores that count them. Startup waits for remote
 * config, gives each store its rules, sends what earlier runs left waiting, and only then
 * subscribes to ad revenue, purchases, analytics events and the minute timer. Ad revenue goes to
 * the ad and mixed stores and, once thresholds are configured, to the eCPM store; purchases go to
 * the purchase and mixed stores. The subscriptions are not removed on destruction: each callback
 * shares a Life flag and does nothing once it is cleared.
 */
#include "Sorvex/Analysis/UserValue/UserValueEventReporter.h"

#include "ExtensionSupport.h"

#include <exception>

#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/UserValue/AdRevenueInfo.h"
#include "Sorvex/Analysis/UserValue/UserValueEventTimer.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Support/CompositeFormat.h"
#include "Support/DotNet.h"

namespace Sorvex::Extension::UserValueEvent {

using Foundation::GameServices::LogLevel;

namespace {

// The stores belong to the main thread: a revenue reported on another thread is handed over there.
template <class Handle>
void OnMainThread(Handle handle) {
    Tasks::SynchronizationContext* main = Foundation::GameServices::MainThreadSyncContext::Context();
    // Runs at once when already on the main thread or when no main context exists; otherwise the
    // handler is queued and runs later, so it must own whatever it uses.
    if (main == nullptr || Tasks::SynchronizationContext::Current() == main) {
        handle();
        return;
    }
    Foundation::GameServices::MainThreadSyncContext::Post(std::move(handle));
}

}  // namespace
using Foundation::GameServices::Status;
using RemoteConfig::FetchResult;
using RemoteConfig::RemoteSource;

// The platform value is in millionths, so 1,500,000 becomes about 1.5. This amount passes through
// single precision, so its last digits can differ from the double that HandleAdRevenuePaid counts.
AdRevenueInfo::AdRevenueInfo(const MorrowMediation::Api::AdInfo& info)
    : source_(info.Platform == 50026 ? "TradPlus" : "applovin_max_sdk"),
      amount_(static_cast<double>(static_cast<float>(info.AdValue.Value) * 0.000001f)),
      currency_(info.AdValue.CurrencyCode),
      networkName_(info.NetworkName),
      unit_(info.UnitId),
      placement_(info.PlacementName) {}

// The logger's initialiser reads settings_, so settings_ has to be declared before logger_ in the
// class. A null `reporting` selects the one that looks services up at each call. All four stores
// share the same logger and reporter but have storage paths of their own.
UserValueEventReporter::UserValueEventReporter(std::shared_ptr<IValueReporting> reporting)
    : settings_(Setting::UserValueEventSetting::LoadSettings()),
      logger_(Foundation::GameServices::LogUtils::Provide(ExtensionId, settings_->LogLevel)),
      reporting_(reporting ? std::move(reporting) : ResolveValueReporting()),
      life_(std::make_shared<Life>()) {
    const Setting::UserValueEventSetting& s = *settings_;
    ad_ = std::make_unique<UserValueStore>(s.UserValueRecordStoragePath, s.UserValueConditionsStoragePath, logger_, reporting_);
    purchase_ = std::make_unique<UserValueStore>(s.IAPRecordStoragePath, s.IAPConditionsStoragePath, logger_, reporting_);
    mix_ = std::make_unique<UserValueStore>(s.MixRecordStoragePath, s.MixConditionsStoragePath, logger_, reporting_);
    ecpm_ = std::make_unique<ECpmStore>(s.ECpmRecordStoragePath, logger_, reporting_);
}

UserValueEventReporter::~UserValueEventReporter() {
    // Callbacks and the startup coroutine hold their own reference to the flag, so they can still
    // read it after this object is gone.
    life_->alive = false;
}

void UserValueEventReporter::Init() {
    RunInitAsync(StartAsync(life_));
}

// Takes `life` by value, so the flag stays in the coroutine's frame across the await whatever
// happens to the reporter. An exception on the way leaves the status unset and the remaining
// subscriptions unmade.
Tasks::Task<> UserValueEventReporter::StartAsync(std::shared_ptr<Life> life) {
    auto* remote = Core::S::Resolve<RemoteConfig::IRemoteConfig>();
    if (remote == nullptr) throw std::runtime_error("IRemoteConfig is not registered");
    Tasks::Task<FetchResult> fetch = remote->GetFetchResultAsync(RemoteSource::Firebase);
    const FetchResult result = co_await fetch;
    // The reporter may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!life->alive) co_return;
    const Setting::UserValueEventSetting& s = *settings_;
    // Without a successful fetch the stores keep the conditions they have in storage. The eCPM
    // text below is read in either case, and an empty one leaves that store inactive.
    if (result == FetchResult::Success) {
        const std::pair<UserValueStore*, const std::string*> stores[] = {
            {ad_.get(), &s.RemoteConfigKey}, {purchase_.get(), &s.IAPRemoteConfigKey}, {mix_.get(), &s.MixRemoteConfigKey}};
        for (const auto& [store, key] : stores) {
            const std::string text = remote->GetValue(*key, RemoteSource::Firebase).StringValue();
            store->ReplaceConditions(text);
            detail::LogLine(logger_.get(), LogLevel::Debug, "UacTest:Json" + text);
        }
    }
    const std::string ecpmText = remote->GetValue(s.ECpmRemoteConfigKey, RemoteSource::Firebase).StringValue();
    detail::LogLine(logger_.get(), LogLevel::Debug, "UacTest:Json" + ecpmText);
    ecpm_->ApplyECpmConfig(ecpmText);
    for (UserValueStore* store : {ad_.get(), purchase_.get(), mix_.get()}) {
        // Bind has to come first: ReleaseAll skips records without a condition, and Bind is what
        // attaches the current rules. Running both before subscribing means new revenue meets
        // records that are already set up.
        store->Bind();
        store->ReleaseAll();
        store->SaveRecords();
    }

    MorrowMediation::Api::MorrowMediation::Instance().SubscribeAdRevenuePaid(
        [this, life](const MorrowMediation::Api::AdInfo& info) {
            // `info` is copied into the handler because the reference may no longer be valid when
            // the main thread gets to it. The flag is tested inside, at the time of running, as
            // the reporter can go away while the handler is queued.
            OnMainThread([this, life, info] {
                if (life->alive) HandleAdRevenuePaid(info);
            });
        });
    detail::LogLine(logger_.get(), LogLevel::Info, "Register Mediation Ad Revenue");

    // The purchase service is optional, and its absence costs only an error line. A missing
    // analysis service below stops the startup.
    if (auto* purchases = Core::S::Resolve<IPurchaseService>()) {
        purchases->AddOnRevenuePaid([this, life](const PurchaseRevenueEventArgs& args) {
            OnMainThread([this, life, args] {
                if (life->alive) HandlePurchaseRevenuePaid(args);
            });
        });
    } else {
        detail::LogLine(logger_.get(), LogLevel::Error, "No purchase service is registered: purchase revenue is not counted");
    }

    auto* analysis = Core::S::Resolve<Analysis::IAnalysis>();
    if (analysis == nullptr) throw std::runtime_error("IAnalysis is not registered");
    analysis->AddOnSendEvent([this, life](Analysis::IAnalysis*, const Analysis::EventInfoPtr& info) {
        if (life->alive) HandleSendEvent(info);
    });

    // Time alone can open a report window, so waiting values need a regular check even when no
    // revenue or event arrives.
    UserValueEventTimer::Instance().EveryMinuteEvent.Subscribe([this, life](MinuteTimer*) {
        if (life->alive) HandleEveryMinute();
    });
    SetStatus(Status::Initialized);
}

void UserValueEventReporter::HandleAdRevenuePaid(const MorrowMediation::Api::AdInfo& info) {
    const double amount = static_cast<double>(info.AdValue.Value) * 0.000001;
    detail::LogLazy(logger_.get(), LogLevel::Debug, [&] {
        return Support::DotNet::Format("Revenue : Mediation :{0} : {1}", MorrowMediation::Api::ToString(info.AdFormat), amount);
    });
    const ECpmAdFormat format = ToECpmAdFormat(info.AdFormat);
    detail::LogLazy(logger_.get(), LogLevel::Debug,
                    [&] { return "UacTest:HandleAdRevenuePaid,curPlatform：" + std::to_string(info.NetworkId); });
    // A negative amount is logged and not counted in any store, yet it is still passed on to
    // attribution below.
    if (amount < 0) {
        detail::LogLazy(logger_.get(), LogLevel::Warn, [&] { return Support::DotNet::Format("RevenueWarn : {0}", amount); });
    } else {
        ad_->AddRevenue(amount, info.NetworkId);
        ad_->SaveRecords();
        mix_->AddRevenue(amount, info.NetworkId);
        mix_->SaveRecords();
        // Skipped until a threshold config has been read successfully.
        if (ecpm_->Activated()) ecpm_->CheckECpm(amount, format);
    }
    if (auto* attribution = Core::S::Resolve<Analysis::IAttribution>())
        attribution->TrackAdRevenue(std::make_shared<AdRevenueInfo>(info));
}

void UserValueEventReporter::HandlePurchaseRevenuePaid(const PurchaseRevenueEventArgs& args) {
    const std::optional<double> parsed = Support::DotNet::ParseDouble(args.Revenue);
    // Text that does not parse is dropped whole, so neither store counts the purchase.
    if (!parsed) {
        detail::LogLine(logger_.get(), LogLevel::Error, "Revenue : Purchasing : the amount \"" + args.Revenue + "\" is no number");
        return;
    }
    const double amount = *parsed;
    detail::LogLine(logger_.get(), LogLevel::Debug, "Revenue : Purchasing : " + args.IsoCurrencyCode + " : " + args.Revenue);
    // -1 stands for no ad platform and makes the store skip its target-platform filter, so a rule
    // limited to certain platforms still counts purchases.
    purchase_->AddRevenue(amount, -1);
    purchase_->SaveRecords();
    mix_->AddRevenue(amount, -1);
    mix_->SaveRecords();
}

void UserValueEventReporter::HandleSendEvent(const Analysis::EventInfoPtr& info) {
    if (!info) return;
    for (UserValueStore* store : {ad_.get(), purchase_.get(), mix_.get()}) {
        // Saves only the stores in which the event activated a record, so ordinary events cause no
        // writes.
        if (store->Activate(info->EventName)) store->SaveRecords();
    }
}

void UserValueEventReporter::HandleEveryMinute() {
    for (UserValueStore* store : {ad_.get(), purchase_.get(), mix_.get()}) {
        if (store->ReleaseAll()) store->SaveRecords();
    }
}

}  // namespace Sorvex::Extension::UserValueEvent
