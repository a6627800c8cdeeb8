/*
 * Builds the two config services at start-up, keeps a table from source to service and forwards
 * each read to the service found there. Services enter the table through Register as plain
 * pointers, so a registered service must outlive its use here. Both read methods go through
 * ServiceFor, which hands out nothing until Init has brought the status to Initialized.
 */
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"

#include <stdexcept>
#include <string>

#include "Sorvex/RemoteConfig/Service/DebugService.h"
#include "Sorvex/RemoteConfig/Service/FirebaseService.h"

namespace Sorvex::RemoteConfig::Module {

using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;

RemoteConfigModule::RemoteConfigModule() = default;
RemoteConfigModule::~RemoteConfigModule() = default;

void RemoteConfigModule::Init() {
    // A second start-up (after a failed one) reuses the services: there is one fetch per process.
    if (!debugService_) debugService_ = std::make_unique<Service::DebugService>(this);
    if (!firebaseService_) firebaseService_ = std::make_unique<Service::FirebaseService>(this);
    // The status is set only after both calls return; if either throws, ServiceFor goes on
    // refusing.
    static_cast<Foundation::GameServices::IService&>(*debugService_).Init();
    static_cast<Foundation::GameServices::IService&>(*firebaseService_).Init();
    SetStatus(Status::Initialized);
}

void RemoteConfigModule::Register(RemoteSource source, Service::IRemoteConfigService* service) {
    if (auto* logger = Logger(); logger != nullptr && logger->IsLoggable(LogLevel::Info)) {
        logger->Log(std::string("Register ") + ToString(source), LogLevel::Info);
    }
    // A null service is logged but not stored, so it cannot take the place of a real one.
    if (service == nullptr) return;
    std::lock_guard lock(mutex_);
    // The first registration of a source wins; a later one for the same source is logged and then
    // ignored.
    RemoteConfigServiceDict.try_emplace(source, service);
}

// Fails in two ways: null with an error log before the module is initialized, and an exception for
// a source that has no entry.
Service::IRemoteConfigService* RemoteConfigModule::ServiceFor(RemoteSource source) {
    if (CurrentStatus() != Status::Initialized) {
        if (auto* logger = Logger()) logger->Log("RemoteConfigModule 尚未初始化成功", LogLevel::Error);
        return nullptr;
    }
    // The swap comes before the lookup, so a forced Firebase request that finds no service is
    // reported as Debug.
    if (PackageSettings->ForceUseLocalValue) source = RemoteSource::Debug;
    {
        std::lock_guard lock(mutex_);
        if (auto it = RemoteConfigServiceDict.find(source); it != RemoteConfigServiceDict.end())
            return it->second;
    }
    throw std::invalid_argument(std::string("[RemoteSource]") + ToString(source) + " 没有启用");
}

Tasks::Task<FetchResult> RemoteConfigModule::GetFetchResultAsync(RemoteSource source) {
    Service::IRemoteConfigService* service = ServiceFor(source);
    if (service == nullptr) return Tasks::FromResult(FetchResult::Failure);
    // The service receives the source the caller asked for, even when ServiceFor switched to the
    // Debug entry.
    return service->OnGetFetchResultAsync(source);
}

Model::ConfigValue RemoteConfigModule::GetValue(std::string_view key, RemoteSource source) {
    Service::IRemoteConfigService* service = ServiceFor(source);
    if (service == nullptr) return {};
    return service->OnGetConfigValue(key);
}

}  // namespace Sorvex::RemoteConfig::Module
