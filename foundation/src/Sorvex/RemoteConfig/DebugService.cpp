#include "Sorvex/RemoteConfig/Service/DebugService.h"

#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"

namespace Sorvex::RemoteConfig::Service {

using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;

DebugService::DebugService(Module::RemoteConfigModule* module) : PackageService(module) {}

bool DebugService::Enable() const {
    return MainModule != nullptr && MainModule->Settings().Debug;
}

void DebugService::OnInitializing(Module::RemoteConfigModule& module) {
    module.Register(RemoteSource::Debug, this);
    ConfigDict.clear();
    for (const Setting::ConfigValue& entry : module.Settings().ConfigList) {
        const std::string text = entry.ValueText();
        ConfigDict.insert_or_assign(entry.Key, Model::ConfigValue::FromText(text, ValueSource::Local));
        Log("[Local]" + entry.Key + ":" + text, LogLevel::Debug);
    }
    SetStatus(Status::Initialized);
    FetchTaskCompletionSource.TrySetResult(FetchResult::Success);
}

Tasks::Task<FetchResult> DebugService::OnGetFetchResultAsync(RemoteSource) {
    return FetchTaskCompletionSource.GetTask();
}

Model::ConfigValue DebugService::OnGetConfigValue(std::string_view key) {
    if (auto it = ConfigDict.find(key); it != ConfigDict.end()) return it->second;
    return Model::ConfigValue({}, ValueSource::None);
}

}  // namespace Sorvex::RemoteConfig::Service
