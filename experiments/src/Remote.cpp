/*
 * Runs the remote-configuration fetch, matches remote experiments against the fetched values, and
 * applies distributed groups to local experiments. The fetch state and the waiting success
 * handlers sit in one process-wide object behind a mutex. WaitRemoteFetchTask sets the state to
 * Fetching; handlers added from then on are queued and run when the fetch succeeds. Distribution
 * works in two steps joined by an archive: SyncDistribution stores the config that was fetched,
 * and SyncExperiments applies whatever is stored, so an earlier config still works when a fetch
 * fails.
 */
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Time.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentLogger.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/FirebaseDistributeService.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/RemoteClient.h"
#include "Foundation/Experiment/RemoteExperimentHelper.h"
#include "ProcessState.h"
#include "Sorvex/Core/S.h"
#include "Text.h"

namespace Foundation::Experiment {

using Archive::Archives;
using Archive::IJsonArchive;
using Sorvex::RemoteConfig::FetchResult;
using Sorvex::RemoteConfig::RemoteSource;

namespace {

struct RemoteState {
    std::mutex mutex;
    RemoteDataState state = RemoteDataState::Idle;
    std::vector<std::pair<RemoteClient::HandlerToken, RemoteClient::SuccessHandler>> handlers;
    // Starts at 1 because AddOnRemoteFetchSuccessEvent returns 0 when it has queued nothing.
    RemoteClient::HandlerToken nextToken = 1;
};

RemoteState& Remote() {
    // Never deleted, so a fetch that ends late in the process still finds a valid mutex. The reset
    // therefore restores the fields rather than the object.
    static RemoteState* state = new RemoteState();
    static std::once_flag once;
    detail::RegisterResetOnce(once, [] {
        std::lock_guard lock(state->mutex);
        state->state = RemoteDataState::Idle;
        state->handlers.clear();
        state->nextToken = 1;
    });
    return *state;
}

void SetState(RemoteDataState value) {
    std::lock_guard lock(Remote().mutex);
    Remote().state = value;
}

// Awaits the package's fetch for the chosen source and hands its result on. An error is logged, the
// callback gets Failure, and the state stays Fetching with the handlers kept.
Tasks::FireAndForget WaitFetchRemoteData(std::function<void(FetchResult)> callback) {
    FetchResult result = FetchResult::Failure;
    std::string error;
    bool failed = false;
    try {
        auto* remote = RemoteClient::RemoteConfig();
        if (remote == nullptr) throw std::runtime_error("The remote-configuration package is not registered.");
        Tasks::Task<FetchResult> fetch = remote->GetFetchResultAsync(RemoteClient::Source());
        result = co_await fetch;
    } catch (const std::exception& e) {
        failed = true;
        error = e.what();
    }
    // Handled outside the try block, so an exception thrown by the callback is not taken for a
    // failed fetch.
    if (failed) {
        ExperimentLogger::E(error);
        if (callback) callback(FetchResult::Failure);
        co_return;
    }
    // The callback comes before the change of state. A waiter that resumes inside it still sees
    // Fetching and queues its handler, and the swap below then picks that handler up.
    if (callback) callback(result);
    std::vector<std::pair<RemoteClient::HandlerToken, RemoteClient::SuccessHandler>> handlers;
    {
        std::lock_guard lock(Remote().mutex);
        Remote().state = result == FetchResult::Success ? RemoteDataState::Success : RemoteDataState::Failed;
        // The state change and the swap share one lock, so no handler can be queued in between and
        // missed. The handlers run after the lock is released, because one that calls back into
        // RemoteClient would otherwise lock the same mutex twice. After a failed result they are
        // dropped.
        handlers.swap(Remote().handlers);
    }
    if (result != FetchResult::Success) co_return;
    for (auto& [token, handler] : handlers) {
        try {
            handler();
        } catch (const std::exception& e) {
            // Logged per handler, so one that throws does not keep the later ones from running.
            ExperimentLogger::E(e.what());
        }
    }
}

// The real-time limit of a wait; ends early once `done` is set.
Tasks::FireAndForget LimitWait(std::int64_t ms, std::shared_ptr<bool> done,
                               Tasks::TaskCompletionSource<FetchResult> completion) {
    // Milliseconds become seconds: a limit of 1500 ends 1.5 seconds from now.
    const double deadline = Engine::Time::realtimeSinceStartup() + static_cast<double>(ms) / 1000.0;
    Async::Dispatcher::CoroutineAwaiter delay = Async::Dispatcher::CoroutineExtensions::GetAwaiter(
        Engine::WaitUntil([done, deadline] { return *done || Engine::Time::realtimeSinceStartup() >= deadline; }));
    try {
        co_await delay;
    } catch (...) {
        co_return;  // the engine stopped the delay
    }
    // If the fetch has already answered, its result stands and the limit adds nothing.
    if (!*done) completion.TrySetResult(FetchResult::Failure);
}

}  // namespace

// ---- remote client

Sorvex::RemoteConfig::IRemoteConfig* RemoteClient::RemoteConfig() {
    return Sorvex::Core::S::Resolve<Sorvex::RemoteConfig::IRemoteConfig>();
}

bool RemoteClient::IsDebugService() {
    // Read on each call, so Source follows the current Debug setting for fetching and reading
    // alike.
    return ExperimentSettings::LoadSettings()->Debug;
}

RemoteSource RemoteClient::Source() {
    return IsDebugService() ? RemoteSource::Debug : RemoteSource::Firebase;
}

RemoteDataState RemoteClient::State() {
    std::lock_guard lock(Remote().mutex);
    return Remote().state;
}

std::optional<Sorvex::RemoteConfig::Model::ConfigValue> RemoteClient::GetRemoteValue(std::string_view key) {
    auto* remote = RemoteConfig();
    // An unregistered package reads like a key without a value.
    if (remote == nullptr) return std::nullopt;
    return remote->GetValue(key, Source());
}

Tasks::Task<FetchResult> RemoteClient::WaitRemoteFetchTask(std::int64_t maxTimeoutInMs) {
    // Set before the fetch starts; a fetch that finished at once would otherwise have its final
    // state overwritten with Fetching.
    SetState(RemoteDataState::Fetching);
    Tasks::TaskCompletionSource<FetchResult> completion;
    // Zero means not waiting: the task completes at once with Failure, while the fetch goes on in
    // the background and still runs the handlers on success.
    if (maxTimeoutInMs == 0) {
        WaitFetchRemoteData({});
        completion.TrySetResult(FetchResult::Failure);
    } else if (maxTimeoutInMs < 0) {
        // A negative limit waits as long as the fetch takes.
        WaitFetchRemoteData([completion](FetchResult result) mutable { completion.TrySetResult(result); });
    } else {
        auto done = std::make_shared<bool>(false);
        // The limit ends only the wait, not the fetch. Whichever side sets the result first
        // decides it; a success that arrives later still runs the queued handlers.
        LimitWait(maxTimeoutInMs, done, completion);
        WaitFetchRemoteData([completion, done](FetchResult result) mutable {
            *done = true;  // cancels the limit
            completion.TrySetResult(result);
        });
    }
    return completion.GetTask();
}

RemoteClient::HandlerToken RemoteClient::AddOnRemoteFetchSuccessEvent(SuccessHandler handler) {
    if (!handler) return 0;
    RemoteDataState state;
    {
        std::lock_guard lock(Remote().mutex);
        // Reading the state and queueing the handler happen under one lock, so the fetch can't
        // finish between them and leave the handler waiting for good.
        state = Remote().state;
        if (state == RemoteDataState::Idle || state == RemoteDataState::Fetching) {
            const HandlerToken token = Remote().nextToken++;
            Remote().handlers.emplace_back(token, std::move(handler));
            return token;
        }
    }
    if (state == RemoteDataState::Success) {
        // Runs in the caller, outside the lock. An exception reaches the caller here, while one
        // from a queued handler is logged.
        handler();
        return 0;
    }
    if (state == RemoteDataState::Failed) return 0;
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'State')");
}

void RemoteClient::RemoveOnRemoteFetchSuccessEvent(HandlerToken token) {
    std::lock_guard lock(Remote().mutex);
    auto& handlers = Remote().handlers;
    // Token 0, or one whose handler has already been taken out to run, matches nothing and changes
    // nothing.
    std::erase_if(handlers, [token](const auto& entry) { return entry.first == token; });
}

// ---- remote experiments

namespace {

std::shared_ptr<IJsonArchive<RemoteExperiment>> RemoteArchiveOf(const std::string& name) {
    return Archives::GetJsonArchive<RemoteExperiment>(RemoteExperimentHelper::ArchivePrefix + name);
}

}  // namespace

std::shared_ptr<RemoteExperiment> RemoteExperimentHelper::Open(const RemoteExpConfig& config) {
    if (config.id < ExperimentClient::MinIdInclude || config.id >= ExperimentClient::MaxIDExclude)
        throw std::runtime_error("Experiment's id [" + std::to_string(config.id) + "] is not allowed!");
    if (detail::IsBlank(config.experimentName)) throw std::invalid_argument("Experiment's name can not be null or empty.");
    if (config.variantInfos.empty()) {
        ExperimentLogger::W("Experiment[" + config.experimentName + "] config is null.");
        // Without variants there is nothing to match, so the experiment is returned without
        // reading or writing an archive.
        return std::make_shared<RemoteExperiment>(config);
    }

    auto archive = RemoteArchiveOf(config.experimentName);
    // A reference into the archive, so the assignments to `stored` below change the archive's own
    // value.
    std::optional<RemoteExperiment>& stored = archive->MemoryValue();
    bool isNew = false;
    if (!stored) {
        stored = RemoteExperiment(config);
        isNew = true;
    }
    // All changes are made on this copy, which is written back once it is complete.
    auto experiment = std::make_shared<RemoteExperiment>(*stored);
    const bool identityChanged = experiment->Sync(&config);

    bool save = false;
    auto* remote = RemoteClient::RemoteConfig();
    const bool remoteUp = remote != nullptr && remote->CurrentStatus() == GameServices::Status::Initialized;
    // Until the package is initialised, the stored group is kept. Matching then would compare the
    // variants with missing values and could lose a group that still holds.
    const ExperimentGroup matched = remoteUp ? MatchGroup(config.variantInfos) : experiment->group;
    if (remoteUp && matched != experiment->group) {
        // The match may be Invalidate when no variant fits the remote values, and that replaces
        // the earlier group as well.
        experiment->group = matched;
        experiment->Correct();
        save = true;
    } else {
        const bool corrected = experiment->Correct();
        // Corrections matter even if the group stayed the same: Correct may also have cleared a
        // forced group.
        save = isNew || identityChanged || corrected;
    }
    // The value in memory is refreshed each time; the disk is written only when `save` is set.
    stored = *experiment;
    if (save) Tasks::Forget(archive->Save());
    return experiment;
}

ExperimentGroup RemoteExperimentHelper::MatchGroup(const std::vector<VariantInfo>& variants) {
    if (variants.empty() || variants.front().arguments.empty()) return ExperimentGroup::Invalidate;
    // Only the first variant's keys are read, so the other variants are expected to list the same
    // keys in the same order.
    const std::vector<Argument>& keys = variants.front().arguments;
    std::vector<Argument> actual;
    actual.reserve(keys.size());
    for (const Argument& key : keys) {
        const auto value = RemoteClient::GetRemoteValue(key.key);
        // A key without a value is compared as empty text, so a variant that expects an empty
        // value can match it.
        actual.emplace_back(key.key, value ? value->StringValue() : std::string());
    }
    for (const VariantInfo& variant : variants) {
        if (variant.arguments.size() != actual.size()) {
            ExperimentLogger::W("VariantInfo's argument count matched error.");
            continue;
        }
        // The first full match wins. If the remote value for a key is "red", and group 1 expects
        // "blue" and group 2 "red", the result is group 2.
        if (variant.arguments == actual) return variant.group;
    }
    return ExperimentGroup::Invalidate;
}

void RemoteExperimentHelper::UpdateExperiment(const std::shared_ptr<RemoteExperiment>& experiment) {
    if (!experiment) return;
    auto archive = RemoteArchiveOf(experiment->experimentName);
    archive->MemoryValue() = *experiment;
    // The write is not awaited; later readers of the archive see the new value in memory straight
    // away.
    Tasks::Forget(archive->Save());
}

void RemoteExperimentHelper::Close(const std::shared_ptr<RemoteExperiment>& experiment) {
    if (!experiment) return;
    if (detail::IsBlank(experiment->experimentName)) {
        ExperimentLogger::W("Experiment's name can not be null or empty.");
        return;
    }
    // Unlike closing a local experiment, this sends no event.
    Archives::DeleteArchive<IJsonArchive<RemoteExperiment>>(ArchivePrefix + experiment->experimentName);
}

void RemoteExperimentHelper::ClearForceGroup(const std::shared_ptr<RemoteExperiment>& experiment) {
    if (!experiment || experiment->forceGroup == ExperimentGroup::Invalidate) return;
    experiment->forceGroup = ExperimentGroup::Invalidate;
    UpdateExperiment(experiment);
}

// ---- distribution

FirebaseDistributeService::FirebaseDistributeService(Lookup openLocal)
    : archive_(Archives::GetJsonArchive<DistributionConfig>(ArchiveName)), openLocal_(std::move(openLocal)) {
    // An empty lookup falls back to the process-wide client, so openLocal_ can be called without a
    // test.
    if (!openLocal_) openLocal_ = [](const std::string& name) { return ExperimentClient::GetLocalExperiment(name); };
}

void FirebaseDistributeService::SyncDistribution() {
    ExperimentLogger::I("Start SyncDistribution--------->");
    std::optional<Sorvex::RemoteConfig::Model::ConfigValue> value;
    try {
        value = RemoteClient::GetRemoteValue(RemoteKey);
    } catch (const std::exception& e) {
        ExperimentLogger::W(std::string("Get distribution failed.") + e.what());
        return;
    }
    // Only a value that really came from the remote side may replace the stored distribution; a
    // default or other local value leaves it as it is.
    if (!value || value->Source() != Sorvex::RemoteConfig::ValueSource::Remote) return;
    const std::string text = value->StringValue();
    if (text.empty()) {
        // Remote text that is present but empty withdraws the distribution, unlike a missing
        // value, which keeps it.
        archive_->Clear();
        ExperimentLogger::W("Distribution config's text is null.");
        return;
    }
    try {
        std::optional<DistributionConfig> parsed = Engine::JsonUtility::FromJsonNullable<DistributionConfig>(text);
        if (parsed) {
            // Set in memory before the save starts, so a SyncExperiments call straight after this
            // sees the new config.
            archive_->MemoryValue() = std::move(parsed);
            Tasks::Forget(archive_->Save());
        } else {
            archive_->Clear();
        }
    } catch (const std::exception& e) {
        // Text that cannot be read clears what an earlier launch kept.
        archive_->Clear();
        ExperimentLogger::W("Distribution config [" + text + "] parse failed." + e.what());
    }
}

void FirebaseDistributeService::SyncExperiments() {
    ExperimentLogger::I("Start SyncExperiments--------->");
    const std::optional<DistributionConfig>& stored = archive_->MemoryValue();
    if (!stored) {
        ExperimentLogger::W("Distribution config is null.");
        return;
    }
    if (stored->configs.empty()) {
        ExperimentLogger::W("Distribution config's length is 0.");
        return;
    }
    // A copy, because the calls in the loop could lead to the archive's value being replaced while
    // its list is walked.
    const DistributionConfig distribution = *stored;
    for (const DistributionConfig::Config& config : distribution.configs) {
        // A skipped entry does not undo anything: a group distributed earlier stays on the
        // experiment.
        if (!config.enable || !ExperimentUserHelper::Reaches(config.distributeObject)) continue;
        // Names without an open local experiment are passed over. If two entries name the same
        // experiment, the later valid one wins.
        if (auto experiment = openLocal_(config.experimentName)) experiment->DistributeGroupTo(config.distributeGroup);
    }
}

}  // namespace Foundation::Experiment
