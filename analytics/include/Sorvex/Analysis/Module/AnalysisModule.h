#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/Service/AnalysisServiceBase.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"

namespace Sorvex::Analysis::Module {

// The analysis package, registered third: starts the profile, the network watcher and the Firebase and
// Facebook services, drops events outside their periodic window, stamps every event with
// "lib_net_status" and "lib_event_timestamp", hands it to each service the caller's filter accepts, then
// tells the listeners.
//
// Threads: any thread may send; the work continues on the main thread (sends from elsewhere are posted
// there), so services and listeners always run on the main thread. Sends issued before the start-up
// has finished wait for it (a failed start-up releases them too) and go out in arrival order.
// Listeners: a send made inside a listener is delivered after the current event has reached every
// listener; a chain of more than MaxListenerGenerations such sends is cut with one Error line. A
// throwing service or listener goes to the unhandled-error sink; the others still get the event.
class AnalysisModule final
    : public Foundation::GameServices::Benchmark::PackageModuleBenchmark<Setting::AnalysisSetting>,
      public virtual IAnalysis {
public:
    static constexpr const char* ModuleId = "AnalysisModule";
    static constexpr int MaxListenerGenerations = 8;

    AnalysisModule();
    ~AnalysisModule() override;

    std::optional<std::string> Id() const override { return std::string(ModuleId); }

    void SendEvent(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters) override;
    void SetUserProperty(std::string key, std::string value) override;
    void SendEvent(ConditionFilter filter, std::string eventName, bool isSensitivity,
                   std::vector<EventParameter> parameters);
    void SetUserProperty(ConditionFilter filter, std::string key, std::string value);

    std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) override;
    ListenerToken AddOnSendEvent(SendEventHandler handler) override;
    bool RemoveOnSendEvent(ListenerToken token) override;
    ListenerToken AddOnSetUserProperty(SetUserPropertyHandler handler) override;
    bool RemoveOnSetUserProperty(ListenerToken token) override;
    ICE::UserProfile GetUserProfile() override;

    const Setting::AnalysisSetting& Settings() const noexcept { return *PackageSettings; }
    // The services after start-up: Firebase, then Facebook. Main thread.
    const std::vector<std::unique_ptr<Service::AnalysisServiceBase>>& Services() const noexcept { return services_; }
    Service::AnalysisServiceBase* FindService(Analysis::Platform platform) const;
    // Sends waiting for the start-up or for the current delivery to end. Main thread.
    std::size_t PendingSends() const noexcept { return queue_.size(); }

protected:
    void Init() override;
    void OnStatusChanged(Foundation::GameServices::Status status) override;

private:
    // One send or property set on its way to the services.
    struct Pending {
        bool isEvent = true;
        ConditionFilter filter;
        std::string name;  // event name or property key
        bool isSensitivity = false;
        std::vector<EventParameter> parameters;
        std::string value;  // property value
        int generation = 0;
    };
    struct Life;

    Tasks::Task<> StartAsync(std::shared_ptr<Life> life);
    void Submit(Pending&& pending);
    void Drain();
    void Dispatch(Pending& pending);
    void DispatchEvent(Pending& pending);
    void DispatchProperty(Pending& pending);
    void Forward(Pending&& pending);

    std::vector<std::unique_ptr<Service::AnalysisServiceBase>> services_;
    std::unordered_map<std::string, Setting::ConfigKeyValue> filterEntries_;
    Tasks::AtomicEvent<IAnalysis*, const EventInfoPtr&> onSendEvent_;
    Tasks::AtomicEvent<IAnalysis*, const PropertyInfo&> onSetUserProperty_;

    // Main thread.
    std::deque<Pending> queue_;
    bool dispatching_ = false;
    int generation_ = 0;
    bool cutLogged_ = false;
    std::shared_ptr<Life> life_;
};

}  // namespace Sorvex::Analysis::Module
