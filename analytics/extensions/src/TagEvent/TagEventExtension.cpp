/*
 * Starts the tag handlers in a fixed order from one coroutine and holds the logger that they
 * share. The fetched remote values and the ready analysis are preconditions of the later handlers,
 * so two awaits lie between Init and the Initialized status.
 */
#include "Sorvex/Extension/Tag/TagEventExtension.h"

#include "TagState.h"

#include <memory>
#include <stdexcept>

#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"
#include "Sorvex/Extension/Tag/TagEventSetting.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"
#include "Sorvex/Extension/Tag/UserStrategyGroup.h"
#include "Sorvex/Extension/Tag/UserTrafficSourceTagHandler.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace Sorvex::Extension::Tag {

using Foundation::GameServices::LogUtils;
using Foundation::GameServices::Status;

namespace {
struct LoggerState {
    std::shared_ptr<Foundation::GameServices::ILogger> logger =
        LogUtils::Provide(TagEventExtension::ExtensionId, TagEventSetting::LoadSettings()->LogLevel);
};

// Turns an unregistered service into an exception that names it, which ends StartUp before a null
// pointer is used.
template <class T>
T& Required(T* resolved, const char* what) {
    if (resolved == nullptr) throw std::runtime_error(std::string(what) + " is not registered.");
    return *resolved;
}
}  // namespace

// The logger is dropped with the process state, so fetch it again for each use instead of keeping
// the reference.
Foundation::GameServices::ILogger& TagEventExtension::SharedLogger() {
    return *detail::ProcessState<LoggerState>().logger;
}

void TagEventExtension::Init() {
    StartUp(this);
}

// A failure ends the sequence where it happened and reaches the unhandled-error sink; the handlers
// already started keep running.
Tasks::FireAndForget TagEventExtension::StartUp(TagEventExtension* self) {
    detail::Debug("Start initializing....");
    DynamicTagHandler::Start();

    auto& analysis = Required(Core::S::Resolve<Analysis::IAnalysis>(), "IAnalysis");
    // Subscribed before the first await, so that events sent during the fetch are already
    // collected.
    UserStrategyGroup::StartListeningEvents(&analysis);

    auto& remote = Required(Core::S::Resolve<RemoteConfig::IRemoteConfig>(), "IRemoteConfig");
    Tasks::Task<RemoteConfig::FetchResult> fetch = remote.GetFetchResultAsync(RemoteConfig::RemoteSource::Firebase);
    (void)co_await fetch;
    detail::Debug("远程配置更新完成");

    UserTrafficSourceTagHandler::Start(remote);

    auto analysisReady = analysis.InitTask();
    (void)co_await analysisReady;
    // Read after InitTask has finished, because the time limits of both handlers below count from
    // it.
    const std::int64_t firstOpenTime = analysis.GetUserProfile().firstOpenTime;
    detail::Debug("统计库初始化完成");

    UserEcpmTagHandler::Initialize(remote, firstOpenTime);
    UserStrategyGroup::Start(remote, firstOpenTime);

    detail::Debug("Initialize completed");
    // UserStrategyGroup::Start does not wait for its own coroutine, so this status can be set
    // before the first strategy check has run.
    self->SetStatus(Status::Initialized);
}

}  // namespace Sorvex::Extension::Tag
