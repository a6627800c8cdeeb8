/*
 * Takes events and user properties from the game and hands them to the Firebase and Facebook
 * services and to the registered listeners. Each send becomes a Pending, reaches the main thread
 * through Forward, and in Submit either waits in queue_ until start-up has ended or is dispatched.
 * Dispatches do not nest: what a listener sends meanwhile joins the queue, which Drain empties in
 * order. The queue and its flags have no lock and belong to the main thread. StartAsync fills the
 * services before it sets the status that opens the queue.
 */
#include "Sorvex/Analysis/Module/AnalysisModule.h"

#include <exception>
#include <utility>

#include "Blank.h"
#include "Guarded.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Sorvex/Analysis/ICE/IncidentalCoreEventClient.h"
#include "Sorvex/Analysis/ICE/ProfileEditor.h"
#include "Sorvex/Analysis/Module/DynamicCondition.h"
#include "Sorvex/Analysis/Module/PeriodCondition.h"
#include "Sorvex/Analysis/Service/FacebookService.h"
#include "Sorvex/Analysis/Service/FirebaseService.h"
#include "Sorvex/Analysis/Service/Plugins/BI/NetworkObserver.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis::Module {

using Foundation::GameServices::IService;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::MainThreadSyncContext;
using Foundation::GameServices::Status;

// Shared with the start-up coroutine and with posted sends, whose copies keep the flag readable
// after the module has gone.
struct AnalysisModule::Life {
    bool alive = true;  // main thread
};

namespace {

// A missing main context counts as being off the main thread, so Forward then takes the Post path.
bool OnMainThread() {
    Tasks::SynchronizationContext* main = MainThreadSyncContext::Context();
    return main != nullptr && Tasks::SynchronizationContext::Current() == main;
}

}  // namespace

AnalysisModule::AnalysisModule() : life_(std::make_shared<Life>()) {}

AnalysisModule::~AnalysisModule() {
    life_->alive = false;
}

void AnalysisModule::Init() {
    RunInitAsync(StartAsync(life_));
}

// Takes life by value so that the coroutine frame owns a copy. After each wait the flag is tested
// before any member is used again.
Tasks::Task<> AnalysisModule::StartAsync(std::shared_ptr<Life> life) {
    filterEntries_.clear();
    bool firstSend = false;
    if (PackageSettings->PeriodicReportConfiguration) {
        for (const Setting::ConfigKeyValue& entry : *PackageSettings->PeriodicReportConfiguration) {
            if (entry.Duration <= 0 || detail::IsBlank(entry.Key)) continue;
            // For a repeated key the later entry wins: "login" with a duration of 60 and then of
            // 300 keeps 300.
            filterEntries_.insert_or_assign(*entry.Key, entry);
            firstSend = firstSend || entry.TickType == Setting::TickType::FirstSendTime;
        }
    }
    if (firstSend) {
        // Opened in the background now, so the first windowed send does not read the file on this thread.
        std::exception_ptr openError;
        try {
            co_await PeriodCondition::OpenArchiveAsync();
        } catch (...) {
            openError = std::current_exception();
        }
        // A failed opening is reported but does not stop the start-up.
        if (openError) Tasks::ReportUnhandled(openError);
        if (!life->alive) co_return;
    }
    co_await ICE::ProfileEditor::Initialize(Logger());
    if (!life->alive) co_return;
    Service::Plugins::BI::NetworkWatcher::StartWatch();
    services_.clear();
    services_.push_back(std::make_unique<Service::FirebaseService>(this));
    services_.push_back(std::make_unique<Service::FacebookService>(this));
    // The list is complete before the first Init runs, so FindService can already find both
    // services during start-up.
    for (const auto& service : services_) static_cast<IService&>(*service).Init();
    ICE::IncidentalCoreEventClient::StartAnalysis(*this);
    // Comes last because a final status lets OnStatusChanged drain the queue, and the waiting
    // sends need services_ to be filled.
    SetStatus(Status::Initialized);
}

void AnalysisModule::OnStatusChanged(Status status) {
    // A failed start-up releases the waiting sends too.
    if (Foundation::GameServices::IsFinal(status) && !dispatching_ && !queue_.empty()) Drain();
}

void AnalysisModule::SendEvent(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters) {
    SendEvent(nullptr, std::move(eventName), isSensitivity, std::move(parameters));
}

void AnalysisModule::SetUserProperty(std::string key, std::string value) {
    SetUserProperty(nullptr, std::move(key), std::move(value));
}

void AnalysisModule::SendEvent(ConditionFilter filter, std::string eventName, bool isSensitivity,
                               std::vector<EventParameter> parameters) {
    // The fields are positional: an event leaves the property value empty, a property leaves the
    // parameters empty, and both start with generation 0.
    Forward(Pending{true, std::move(filter), std::move(eventName), isSensitivity, std::move(parameters), {}, 0});
}

void AnalysisModule::SetUserProperty(ConditionFilter filter, std::string key, std::string value) {
    Forward(Pending{false, std::move(filter), std::move(key), false, {}, std::move(value), 0});
}

void AnalysisModule::Forward(Pending&& pending) {
    if (OnMainThread()) {
        Submit(std::move(pending));
        return;
    }
    // The services' queues and the listeners belong to the main thread.
    try {
        // The posted work tests its copy of life on the main thread, so a send that gets there
        // after the module's destruction is dropped instead of reaching a dead object.
        MainThreadSyncContext::Post([this, life = life_, pending = std::move(pending)]() mutable {
            if (life->alive) Submit(std::move(pending));
        });
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
}

void AnalysisModule::Submit(Pending&& pending) {
    if (!Foundation::GameServices::IsFinal(CurrentStatus())) {
        queue_.push_back(std::move(pending));
        return;
    }
    if (dispatching_) {
        // Sent from inside a listener: after the current event has reached everyone.
        pending.generation = generation_ + 1;
        if (pending.generation > MaxListenerGenerations) {
            // One log line per drain is enough; Drain clears the flag at its end.
            if (!cutLogged_) {
                cutLogged_ = true;
                if (auto* logger = Logger()) {
                    logger->Log("监听器中连续嵌套发送超过 " + std::to_string(MaxListenerGenerations) +
                                    " 层，已丢弃: " + pending.name,
                                LogLevel::Error);
                }
            }
            return;
        }
        queue_.push_back(std::move(pending));
        return;
    }
    // Set before the direct Dispatch, not just in Drain, because listeners of this first event may
    // already send.
    dispatching_ = true;
    generation_ = 0;
    Dispatch(pending);
    Drain();
}

void AnalysisModule::Drain() {
    dispatching_ = true;
    while (!queue_.empty()) {
        // Taken out and popped before the dispatch, since listeners may push onto queue_ while it
        // runs.
        Pending pending = std::move(queue_.front());
        queue_.pop_front();
        generation_ = pending.generation;
        Dispatch(pending);
    }
    dispatching_ = false;
    generation_ = 0;
    cutLogged_ = false;
}

// Lets no exception out. Otherwise dispatching_ would stay true and later sends would only pile up
// in the queue.
void AnalysisModule::Dispatch(Pending& pending) {
    try {
        if (pending.isEvent) {
            DispatchEvent(pending);
        } else {
            DispatchProperty(pending);
        }
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
}

void AnalysisModule::DispatchEvent(Pending& pending) {
    if (!filterEntries_.empty()) {
        auto it = filterEntries_.find(pending.name);
        // Looked up while the name is still in pending; it is moved away below. A failed test
        // drops the event for services and listeners alike.
        if (it != filterEntries_.end() && !PeriodCondition::Test(it->second)) return;
    }
    std::vector<EventParameter>& parameters = pending.parameters;
    parameters.reserve(parameters.size() + 2);
    parameters.emplace_back("lib_net_status", Service::Plugins::BI::NetworkWatcher::GetNetwork());
    // Read at dispatch, so an event that waited for start-up carries the time of its release, not
    // that of the SendEvent call.
    parameters.emplace_back("lib_event_timestamp", ::Sorvex::Core::Utils::TimeUtil::TimeMilliseconds());
    // One constant object is shared by the services and listeners, because a service may keep it
    // in its own waiting queue.
    auto info = std::make_shared<const EventInfo>(std::move(pending.name), pending.isSensitivity, std::move(parameters));
    for (const auto& service : services_) {
        try {
            // The filter runs inside the try block, so if it throws for one service the next one
            // still gets its turn.
            if (pending.filter && !pending.filter(service->Platform())) continue;
            service->OnSendEvent(this, info);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
    // The filter chooses among services only; listeners get the event even when it has turned both
    // away.
    onSendEvent_.Invoke(this, info);
}

// Properties pass no period test and get no extra parameters; otherwise they take the same route
// as events.
void AnalysisModule::DispatchProperty(Pending& pending) {
    const PropertyInfo info(std::move(pending.name), std::move(pending.value));
    for (const auto& service : services_) {
        try {
            if (pending.filter && !pending.filter(service->Platform())) continue;
            service->OnSetUserProperty(this, info);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
    onSetUserProperty_.Invoke(this, info);
}

std::shared_ptr<ICondition> AnalysisModule::CreateCondition(ConditionFilter filter) {
    // Without a filter the module itself serves as the condition. The pointer is built on an empty
    // owner, so it deletes nothing and does not keep the module alive; callers must not use it
    // longer than the module exists.
    if (!filter) return std::shared_ptr<ICondition>(std::shared_ptr<void>(), static_cast<ICondition*>(this));
    return std::make_shared<DynamicCondition>(this, std::move(filter));
}

ListenerToken AnalysisModule::AddOnSendEvent(SendEventHandler handler) {
    // An empty handler is not subscribed, and 0 is returned in place of a token.
    if (!handler) return 0;
    return onSendEvent_.Subscribe(detail::Guarded<IAnalysis*, const EventInfoPtr&>(std::move(handler)));
}

bool AnalysisModule::RemoveOnSendEvent(ListenerToken token) {
    return onSendEvent_.Unsubscribe(token);
}

ListenerToken AnalysisModule::AddOnSetUserProperty(SetUserPropertyHandler handler) {
    if (!handler) return 0;
    return onSetUserProperty_.Subscribe(
        detail::Guarded<IAnalysis*, const PropertyInfo&>(std::move(handler)));
}

bool AnalysisModule::RemoveOnSetUserProperty(ListenerToken token) {
    return onSetUserProperty_.Unsubscribe(token);
}

ICE::UserProfile AnalysisModule::GetUserProfile() {
    return ICE::ProfileEditor::GetProfile();
}

// The result is borrowed from services_. It is null before start-up has created the services and
// for a platform that has none.
Service::AnalysisServiceBase* AnalysisModule::FindService(Analysis::Platform platform) const {
    for (const auto& service : services_) {
        if (service->Platform() == platform) return service.get();
    }
    return nullptr;
}

void DynamicCondition::SendEvent(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters) {
    // filter_ is copied for each send, so the condition can be used again and a waiting send does
    // not need it to stay alive.
    module_->SendEvent(filter_, std::move(eventName), isSensitivity, std::move(parameters));
}

void DynamicCondition::SetUserProperty(std::string key, std::string value) {
    module_->SetUserProperty(filter_, std::move(key), std::move(value));
}

}  // namespace Sorvex::Analysis::Module
