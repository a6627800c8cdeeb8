/*
 * Sends analytics events to the Facebook SDK and reports whether that SDK came up. OnInitializing
 * starts a coroutine that waits for FacebookUtils and then sets the service status. Events pass
 * through SdkSendEvent, which moves them to the main thread when a main-thread context is
 * installed, and then through SendOnMainThread, which picks the purchase call or the general one.
 * Work that finishes later checks the shared life flag before it touches the service.
 */
#include "Sorvex/Analysis/Service/FacebookService.h"

#include "Readiness.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Analysis/Service/FacebookUtils.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::MainThreadSyncContext;
using Foundation::GameServices::Status;
using ::Platform::Facebook::FB;

namespace {

// Unlike the Firebase conversion, this passes a Boolean through as a Boolean. An empty value
// becomes the text "null".
FB::Value ToValue(const EventParameter::Boxed& value) {
    switch (value.index()) {
        case 1:
            return std::get<std::int64_t>(value);
        case 2:
            return std::get<double>(value);
        case 3:
            return std::get<std::string>(value);
        case 4:
            return std::get<bool>(value);
        default:
            return std::string("null");
    }
}

// Returns the first match, as a pointer into info, so it is valid only while info and its
// parameter list stay unchanged.
const EventParameter* Find(const EventInfo& info, std::string_view key) {
    for (const EventParameter& parameter : info.Parameters) {
        if (parameter.Key == key) return &parameter;
    }
    return nullptr;
}

}  // namespace

Foundation::GameServices::ILogger& FacebookService::Logger() const {
    return Core::Utils::PlatformLoggers::FacebookLogger();
}

// A missing module or a missing Facebook record counts as disabled.
bool FacebookService::Enable() const {
    if (MainModule == nullptr) return false;
    const auto& record = MainModule->Settings().FacebookSetting;
    return record && record->Enable;
}

void FacebookService::OnInitializing(Module::AnalysisModule&) {
    Start(this, Life());
}

// The life flag is passed by value so that the coroutine shares its ownership. It must be read
// before self, because the service may have been destroyed during the wait.
Tasks::FireAndForget FacebookService::Start(FacebookService* self, std::shared_ptr<std::atomic<bool>> life) {
    const InitResult result = co_await detail::AwaitReadiness(FacebookUtils::Instance().Initialize());
    if (!life->load(std::memory_order_acquire)) co_return;
    self->SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
}

// Keeps the order of the parameters. A repeated key throws, and since SendOnMainThread calls this
// first, such an event is not sent at all.
FB::Parameters FacebookService::ToDictionary(const EventInfo& info) {
    FB::Parameters dictionary;
    dictionary.reserve(info.Parameters.size());
    for (const EventParameter& parameter : info.Parameters) {
        for (const auto& [key, value] : dictionary) {
            if (key == parameter.Key)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        }
        dictionary.emplace_back(parameter.Key, ToValue(parameter.Value));
    }
    return dictionary;
}

void FacebookService::SdkSendEvent(const EventInfoPtr& info) {
    if (MainThreadSyncContext::IsInstalled() &&
        Tasks::SynchronizationContext::Current() != MainThreadSyncContext::Context()) {
        auto life = Life();
        // The lambda shares ownership of info, so the event outlives the caller, and it drops the
        // event if the service has ended by the time it runs.
        MainThreadSyncContext::Post([this, life, info] {
            if (life->load(std::memory_order_acquire)) SendOnMainThread(*info);
        });
        return;
    }
    SendOnMainThread(*info);
}

void FacebookService::SendOnMainThread(const EventInfo& info) {
    FB::Parameters dictionary = ToDictionary(info);
    std::optional<float> valueToSum;
    // Only a Double counts as the sum; an integer 5 is passed over. The later key wins: "value"
    // 1.5 with "valueToSum" 2.5 gives 2.5. The parameter also stays in the dictionary.
    for (const char* key : {"value", "valueToSum"}) {
        const EventParameter* parameter = Find(info, key);
        if (parameter == nullptr) continue;
        const double* number = std::get_if<double>(&parameter->Value);
        if (number == nullptr) continue;
        valueToSum = static_cast<float>(*number);
        // Checked first so that the message is not built when Info is off.
        if (Logger().IsLoggable(LogLevel::Info)) {
            Log("The event[" + info.EventName + "] contains a parameter named " + key + ", valueToSum has been added",
                LogLevel::Info);
        }
    }
    if (info.EventName == "fb_mobile_purchase") {
        std::optional<std::string> currency;
        if (const EventParameter* parameter = Find(info, "currency")) {
            if (const auto* text = std::get_if<std::string>(&parameter->Value)) currency = *text;
        }
        // A purchase without a usable amount is logged as 0, and a currency that is missing or not
        // a string is passed as no value.
        FB::LogPurchase(valueToSum.value_or(0.0f), std::move(currency), dictionary);
        return;
    }
    FB::LogAppEvent(info.EventName, valueToSum, dictionary);
}

}  // namespace Sorvex::Analysis::Service
