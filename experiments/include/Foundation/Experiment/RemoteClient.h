#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "Foundation/Experiment/RemoteDataState.h"
#include "Sorvex/RemoteConfig/FetchResult.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Sorvex/RemoteConfig/Model/ConfigValue.h"
#include "Sorvex/RemoteConfig/RemoteSource.h"
#include "Tasks/Task.h"

namespace Foundation::Experiment {

// The experiments' road to remote configuration: values, the fetch wait with its time limit, and the
// handlers that run once the fetch has succeeded. Main thread.
class RemoteClient {
public:
    using SuccessHandler = std::function<void()>;
    using HandlerToken = std::uint64_t;

    // The remote-configuration package (null when none is registered).
    static Sorvex::RemoteConfig::IRemoteConfig* RemoteConfig();
    // The experiment settings' debug flag picks the Debug source, else Firebase.
    static bool IsDebugService();
    static Sorvex::RemoteConfig::RemoteSource Source();
    static RemoteDataState State();

    // The key's value from the chosen source; nothing without a remote-configuration package.
    static std::optional<Sorvex::RemoteConfig::Model::ConfigValue> GetRemoteValue(std::string_view key);

    // 0: Failure at once (the fetch still runs); negative: the fetch's result, no limit; positive: the
    // fetch's result, or Failure when that many milliseconds of real time pass first.
    static Tasks::Task<Sorvex::RemoteConfig::FetchResult> WaitRemoteFetchTask(std::int64_t maxTimeoutInMs);

    // Idle or Fetching: kept until the fetch succeeds; Success: runs now; Failed: dropped. Returns the
    // token that removes a kept handler (0 when not kept).
    static HandlerToken AddOnRemoteFetchSuccessEvent(SuccessHandler handler);
    static void RemoveOnRemoteFetchSuccessEvent(HandlerToken token);
};

}  // namespace Foundation::Experiment
