#include "Sorvex/RemoteConfig/Service/FirebaseService.h"

#include <chrono>
#include <exception>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "Engine/Debug.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"
#include "TimeText.h"

namespace Sorvex::RemoteConfig::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;
namespace Firebase = Platform::Firebase;

// Every continuation runs on the main thread, where the service is also destroyed; `alive` tells a
// continuation that outlived the service to stop.
struct FirebaseService::Life {
    bool alive = true;
};

namespace {

ValueSource SourceOf(Firebase::ValueSource source) {
    switch (source) {
        case Firebase::ValueSource::StaticValue:
            return ValueSource::None;
        case Firebase::ValueSource::RemoteValue:
            return ValueSource::Remote;
        case Firebase::ValueSource::DefaultValue:
            return ValueSource::Local;
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'source')");
}

Firebase::RemoteConfig::DefaultValue DefaultOf(const Setting::ConfigValue::Variant& value) {
    return std::visit([](const auto& v) { return Firebase::RemoteConfig::DefaultValue(v); }, value);
}

// Ticks to nanoseconds without overflow: spans beyond ~292 years saturate.
std::chrono::nanoseconds ToNanoseconds(Setting::TimeSpan span) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 100;
    if (span.count() > limit) return std::chrono::nanoseconds::max();
    if (span.count() < -limit) return std::chrono::nanoseconds::min();
    return std::chrono::nanoseconds(span.count() * 100);
}

}  // namespace

FirebaseService::FirebaseService(Module::RemoteConfigModule* module)
    : PackageService(module), life_(std::make_shared<Life>()) {}

FirebaseService::~FirebaseService() {
    life_->alive = false;
}

bool FirebaseService::Enable() const {
    return MainModule != nullptr && MainModule->Settings().FirebaseEnable;
}

Firebase::RemoteConfig& FirebaseService::Sdk() {
    return Firebase::RemoteConfig::DefaultInstance();
}

Tasks::Task<FetchResult> FirebaseService::OnGetFetchResultAsync(RemoteSource) {
    return FetchTaskCompletionSource.GetTask();
}

Model::ConfigValue FirebaseService::OnGetConfigValue(std::string_view key) {
    Firebase::ConfigValue value = Sdk().GetValue(key);
    return Model::ConfigValue(std::move(value.Data), SourceOf(value.Source));
}

void FirebaseService::OnInitializing(Module::RemoteConfigModule& module) {
    module.Register(RemoteSource::Firebase, this);
    Run(this, life_);
}

// Whatever throws during the start-up ends it as failed, so no caller waits for ever.
Tasks::FireAndForget FirebaseService::Run(FirebaseService* self, std::shared_ptr<Life> life) {
    std::exception_ptr failure;
    try {
        co_await self->InitializeAsync(life);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    Engine::Debug::LogException(failure);
    if (!life->alive) co_return;
    self->SetStatus(Status::InitializeFailed);
    self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
}

Tasks::Task<> FirebaseService::InitializeAsync(std::shared_ptr<Life> life) {
    const InitResult ready = co_await Core::Utils::FirebaseUtil::Instance().Initialize();
    if (!life->alive) co_return;
    if (ready != InitResult::Success) {
        SetStatus(Status::InitializeFailed);
        FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
        co_return;
    }
    SetStatus(Status::Initialized);

    const Setting::RemoteConfigSetting& settings = MainModule->Settings();
    std::map<std::string, Firebase::RemoteConfig::DefaultValue> defaults;
    for (const Setting::ConfigValue& entry : settings.ConfigList) {
        defaults.insert_or_assign(entry.Key, DefaultOf(entry.Value()));
    }
    // The fetch follows whatever way setting the defaults ended.
    std::exception_ptr defaultsError;
    try {
        co_await Sdk().SetDefaultsAsync(defaults);
    } catch (...) {
        defaultsError = std::current_exception();
    }
    if (defaultsError) Engine::Debug::LogException(defaultsError);
    if (!life->alive) co_return;
    co_await FetchDataAsync(life, settings.CacheExpirationTimeSpan());
}

Tasks::Task<> FirebaseService::FetchDataAsync(std::shared_ptr<Life> life, Setting::TimeSpan cacheExpiration) {
    if (Core::S::IsInnerDebug() && MainModule->Settings().Debug) cacheExpiration = Setting::TimeSpan::zero();
    Log("Fetching CacheExpiration " + detail::FormatTimeSpan(cacheExpiration.count()), LogLevel::Debug);
    Log("Fetching data...", LogLevel::Info);
    Tasks::Task<> fetch = Sdk().FetchAsync(ToNanoseconds(cacheExpiration));
    try {
        co_await fetch;
    } catch (...) {
        // Its end state is read below.
    }
    if (!life->alive) co_return;
    co_await FetchComplete(life, fetch);
}

Tasks::Task<> FirebaseService::FetchComplete(std::shared_ptr<Life> life, Tasks::Task<> fetch) {
    if (fetch.IsCanceled()) {
        Log("Fetch canceled.", LogLevel::Info);
    } else if (fetch.IsFaulted()) {
        Log("Fetch encountered an error.", LogLevel::Info);
    } else {
        Log("Fetch completed successfully!", LogLevel::Info);
    }

    const Firebase::ConfigInfo info = Sdk().Info();
    switch (info.LastFetchStatus) {
        case Firebase::LastFetchStatus::Pending:
            Log("Latest Fetch call still pending.", LogLevel::Info);
            FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
            co_return;
        case Firebase::LastFetchStatus::Failure:
            switch (info.LastFetchFailureReason) {
                case Firebase::FetchFailureReason::Throttled:
                    Log("Fetch throttled until " + detail::FormatDateTime(info.ThrottledEndTime),
                        LogLevel::Info);
                    break;
                case Firebase::FetchFailureReason::Error:
                    Log("Fetch failed for unknown reason", LogLevel::Info);
                    break;
                default:
                    break;
            }
            FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
            co_return;
        case Firebase::LastFetchStatus::Success:
            break;
    }

    // Activation counts as done however it ends.
    try {
        co_await Sdk().ActivateAsync();
    } catch (...) {
    }
    if (!life->alive) co_return;
    Log("Remote data loaded and ready (last fetch time " + detail::FormatDateTime(info.FetchTime) + ").",
        LogLevel::Info);
    auto* logger = MainModule->Logger();
    if (logger != nullptr && Foundation::GameServices::HasAnyLevel(logger->LogLevel(), LogLevel::Debug)) {
        for (const auto& [key, value] : Sdk().AllValues()) {
            Log(std::string("[") + Firebase::ToString(value.Source) + "]" + key + ":" + value.StringValue(),
                LogLevel::Debug);
        }
    }
    FetchTaskCompletionSource.TrySetResult(FetchResult::Success);
}

}  // namespace Sorvex::RemoteConfig::Service
