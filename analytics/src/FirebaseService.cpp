/*
 * Sends analytics events and user properties to Firebase and reports whether Firebase came up.
 * OnInitializing starts a coroutine that awaits FirebaseUtil and turns its result into the service
 * status. Events are converted one parameter at a time and logged directly on the calling thread,
 * with no hop to the main thread.
 */
#include "Sorvex/Analysis/Service/FirebaseService.h"

#include "Readiness.h"

#include <exception>
#include <vector>

#include "Engine/Debug.h"
#include "Platform/Firebase/Analytics.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::Status;

Foundation::GameServices::ILogger& FirebaseService::Logger() const {
    return Core::Utils::PlatformLoggers::FirebaseLogger();
}

// Without a module or a Firebase record the service is disabled.
bool FirebaseService::Enable() const {
    if (MainModule == nullptr) return false;
    const auto& record = MainModule->Settings().FirebaseSetting;
    return record && record->Enable;
}

void FirebaseService::OnInitializing(Module::AnalysisModule&) {
    Start(this, Life());
}

Tasks::FireAndForget FirebaseService::Start(FirebaseService* self, std::shared_ptr<std::atomic<bool>> life) {
    const InitResult result = co_await detail::AwaitReadiness(::Sorvex::Core::Utils::FirebaseUtil::Instance().Initialize());
    // The service may be gone after the wait, so the shared flag decides whether self can still be
    // used.
    if (!life->load(std::memory_order_acquire)) co_return;
    self->SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
}

void FirebaseService::SdkSendEvent(const EventInfoPtr& info) {
    std::vector<::Platform::Firebase::Parameter> parameters;
    parameters.reserve(info->Parameters.size());
    // Order and repeated keys are kept as they are, and values that Firebase cannot take are
    // replaced inside ToFirebaseParameter.
    for (const EventParameter& parameter : info->Parameters) parameters.push_back(parameter.ToFirebaseParameter());
    ::Platform::Firebase::Analytics::LogEvent(info->EventName, parameters);
}

void FirebaseService::SdkSetUserProperty(const std::string& key, const std::string& value) {
    ::Platform::Firebase::Analytics::SetUserProperty(key, value);
}

}  // namespace Sorvex::Analysis::Service
