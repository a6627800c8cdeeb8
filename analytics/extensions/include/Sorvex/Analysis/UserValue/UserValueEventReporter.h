#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "Sorvex/Analysis/EventInfo.h"
#include "Sorvex/Analysis/IAttribution.h"
#include "Sorvex/Analysis/UserValue/ECpmStore.h"
#include "Sorvex/Analysis/UserValue/IPurchaseService.h"
#include "Sorvex/Analysis/UserValue/UserValueEventSetting.h"
#include "Sorvex/Analysis/UserValue/UserValueStore.h"
#include "Tasks/Task.h"

namespace Sorvex::Extension::UserValueEvent {

// Turns ad and purchase revenue into user value events (three stores: ads, purchases, both), reports
// eCPM thresholds once per installation and forwards every ad revenue to attribution. Main thread.
class UserValueEventReporter final : public Foundation::GameServices::Benchmark::PackageExtension {
public:
    static constexpr const char* ExtensionId = "UserValueEventReporter";

    // The reporting target defaults to the analysis and attribution packages of the locator.
    explicit UserValueEventReporter(std::shared_ptr<IValueReporting> reporting = {});
    ~UserValueEventReporter() override;

    std::optional<std::string> Id() const override { return std::string(ExtensionId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override { return logger_.get(); }

    void HandleAdRevenuePaid(const MorrowMediation::Api::AdInfo& info);
    void HandlePurchaseRevenuePaid(const PurchaseRevenueEventArgs& args);
    void HandleSendEvent(const Analysis::EventInfoPtr& info);
    void HandleEveryMinute();

    UserValueStore& AdStore() { return *ad_; }
    UserValueStore& PurchaseStore() { return *purchase_; }
    UserValueStore& MixStore() { return *mix_; }
    ECpmStore& ECpm() { return *ecpm_; }

protected:
    void Init() override;

private:
    struct Life {
        bool alive = true;
    };
    Tasks::Task<> StartAsync(std::shared_ptr<Life> life);

    std::shared_ptr<Setting::UserValueEventSetting> settings_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::shared_ptr<IValueReporting> reporting_;
    std::unique_ptr<UserValueStore> ad_;
    std::unique_ptr<UserValueStore> purchase_;
    std::unique_ptr<UserValueStore> mix_;
    std::unique_ptr<ECpmStore> ecpm_;
    std::shared_ptr<Life> life_;
};

}  // namespace Sorvex::Extension::UserValueEvent
