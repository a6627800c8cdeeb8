#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventSetting.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventStore.h"
#include "Sorvex/Analysis/EventInfo.h"
#include "Tasks/Task.h"

namespace Sorvex::Extension::CoreEvent {

// Derives core events from the events the game sends through the analysis package: per rule it counts
// the member events and, when each has reached its threshold inside the rule's windows, sends the
// rule's event with the counts and tracks its attribution token. Main thread.
class CoreEventExtension final : public Foundation::GameServices::Benchmark::PackageExtension {
public:
    static constexpr const char* ExtensionId = "CoreEventExtension";

    // The reporting target defaults to the analysis and attribution packages of the locator.
    explicit CoreEventExtension(std::shared_ptr<IValueReporting> reporting = {});
    ~CoreEventExtension() override;

    std::optional<std::string> Id() const override { return std::string(ExtensionId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override { return logger_.get(); }

    // Absent until the start-up made it.
    CoreEventStore* Store() const { return store_.get(); }
    // Events that came before the rules were merged.
    std::size_t PendingCount() const { return pending_.size(); }

protected:
    void Init() override;

private:
    struct Life {
        bool alive = true;
    };
    Tasks::Task<> StartAsync(std::shared_ptr<Life> life);

    std::shared_ptr<Setting::CoreEventSetting> settings_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::shared_ptr<IValueReporting> reporting_;
    std::unique_ptr<CoreEventStore> store_;
    std::vector<Analysis::EventInfoPtr> pending_;
    std::shared_ptr<Life> life_;
};

}  // namespace Sorvex::Extension::CoreEvent
