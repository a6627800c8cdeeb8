/*
 * Keeps a table of open experiments keyed by name and runs the start-up sequence that fills it.
 * RunStartUp waits for Firebase and the user classification, opens local experiments, waits for
 * the remote fetch, applies distributed groups, opens remote experiments, then checks ids and
 * reports groups before the status becomes Initialized. Later calls that close an experiment or
 * force its group look it up in the same table and pass the archive work to the local or remote
 * helper, chosen by the object's dynamic type.
 */
#include "Foundation/Experiment/ExperimentModule.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "Foundation/Experiment/AnalysisClient.h"
#include "Foundation/Experiment/DefaultInitConfigurationProvider.h"
#include "Foundation/Experiment/ExperimentCoder.h"
#include "Foundation/Experiment/ExperimentHandleImpl.h"
#include "Foundation/Experiment/ExperimentLogger.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/FirebaseDistributeService.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"
#include "Foundation/Experiment/RemoteClient.h"
#include "Foundation/Experiment/RemoteExperiment.h"
#include "Foundation/Experiment/RemoteExperimentHelper.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"

namespace Foundation::Experiment {

// ---- table

std::shared_ptr<IExperiment> ExperimentTable::Find(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.first == name) return entry.second;
    }
    return nullptr;
}

void ExperimentTable::Set(const std::string& name, std::shared_ptr<IExperiment> experiment) {
    // A known name keeps its place and only its pointer changes, so iteration and Values() follow
    // the order in which names were first added.
    for (Entry& entry : entries_) {
        if (entry.first == name) {
            entry.second = std::move(experiment);
            return;
        }
    }
    entries_.emplace_back(name, std::move(experiment));
}

std::shared_ptr<IExperiment> ExperimentTable::Remove(const std::string& name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == name; });
    if (it == entries_.end()) return nullptr;
    // The pointer is moved out before the erase, which destroys the entry and invalidates the
    // iterator.
    std::shared_ptr<IExperiment> removed = std::move(it->second);
    entries_.erase(it);
    return removed;
}

std::vector<std::shared_ptr<IExperiment>> ExperimentTable::Values() const {
    std::vector<std::shared_ptr<IExperiment>> values;
    values.reserve(entries_.size());
    for (const Entry& entry : entries_) values.push_back(entry.second);
    return values;
}

// ---- per-experiment operations

std::shared_ptr<LocalExperiment> ExperimentModule::GetLocalExperiment(const std::string& name) const {
    // The cast gives null for a remote experiment, so callers can't tell that case from an unknown
    // name.
    return std::dynamic_pointer_cast<LocalExperiment>(experiments.Find(name));
}

void ExperimentModule::CloseExperiment(const std::string& name) {
    std::shared_ptr<IExperiment> removed = experiments.Remove(name);
    if (!removed) return;
    if (auto* basic = dynamic_cast<BasicExperiment*>(removed.get())) {
        // Other holders of the shared pointer can outlive the table entry, so these two fields are
        // reset on the object itself.
        basic->group = ExperimentGroup::Invalidate;
        basic->forceGroup = ExperimentGroup::Invalidate;
    }
    if (auto local = std::dynamic_pointer_cast<LocalExperiment>(removed)) {
        LocalExperimentHelper::Close(local);
    } else if (auto remote = std::dynamic_pointer_cast<RemoteExperiment>(removed)) {
        RemoteExperimentHelper::Close(remote);
    }
}

void ExperimentModule::SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group,
                                                      const std::optional<std::string>& referrer, bool serialized) {
    std::shared_ptr<IExperiment> experiment = experiments.Find(name);
    if (!experiment) throw std::invalid_argument("You should open the experiment [" + name + "] first!");
    auto* basic = dynamic_cast<BasicExperiment*>(experiment.get());
    // SetForceGroup returns false when this group is already forced, so a repeated call neither
    // reports nor saves. It throws for a value outside the experiment's groups.
    if (basic == nullptr || !basic->SetForceGroup(group)) return;
    // The report comes before the test of `serialized`: a switch that is not to be saved is still
    // reported.
    OnExperimentGroupChanged(experiment, referrer);
    if (!serialized) return;
    if (auto local = std::dynamic_pointer_cast<LocalExperiment>(experiment)) {
        LocalExperimentHelper::UpdateExperiment(local);
    } else if (auto remote = std::dynamic_pointer_cast<RemoteExperiment>(experiment)) {
        RemoteExperimentHelper::UpdateExperiment(remote);
    }
}

void ExperimentModule::OnExperimentGroupChanged(const std::shared_ptr<IExperiment>& experiment,
                                                const std::optional<std::string>& referrer) {
    // Membership is tested by name, so an experiment that has been closed no longer reports.
    if (!experiment || experiments.Find(experiment->Name()) == nullptr) return;
    AnalysisClient::ReportExpGroup(*experiment, referrer);
    // The property carries one encoding of the whole table, so a change to a single experiment
    // means sending all of them again.
    AnalysisClient::SetUserProperty(PackageSettings->CustomReportProperty, EncodedGroups());
}

std::string ExperimentModule::EncodedGroups() const {
    return ExperimentCoder::EncodeExperiments(experiments.Values());
}

// ---- start-up

void ExperimentModule::Init() {
    RunInitAsync(RunStartUp());
}

Tasks::Task<> ExperimentModule::RunStartUp() {
    // The coroutine holds its own reference to the flag, so it can be read after a suspension even
    // if the module is gone. Each co_await below is followed by this test before `this` is used
    // again; a new co_await needs the same.
    const std::shared_ptr<bool> life = life_;
    Tasks::Task<GameServices::InitResult> firebase = Sorvex::Core::Utils::FirebaseUtil::Instance().Initialize();
    co_await firebase;
    if (!*life) co_return;

    std::shared_ptr<IInitConfigurationProvider> provider = PackageSettings->InitProvider;
    if (!provider) provider = std::make_shared<DefaultInitConfigurationProvider>();
    std::shared_ptr<InitialConfiguration> configuration = provider->Provide();
    // A provider may return null; the default object lets the code below dereference the
    // configuration without further tests.
    if (!configuration) configuration = std::make_shared<InitialConfiguration>();

    // This must finish before local experiments open, because opening one asks whether the user is
    // in the target group, and that answer comes from flags set here.
    Tasks::Task<> install = ExperimentUserHelper::Install();
    co_await install;
    if (!*life) co_return;

    if (!PackageSettings->LocalExperiments) {
        ExperimentLogger::W("There is no localExperiments.");
    } else {
        // The loop suspends while it opens experiments, so it walks a copy rather than the list in
        // the settings.
        const std::vector<LocalExpConfig> locals = *PackageSettings->LocalExperiments;
        ExperimentLogger::I("Local experiment's count = " + std::to_string(locals.size()));
        for (const LocalExpConfig& config : locals) {
            if (!config.Check()) {
                ExperimentLogger::W("experiment:[" + config.experimentName + "] is not correct!filter it");
                continue;
            }
            if (!configuration->ExecuteFilter(config.experimentName)) {
                ExperimentLogger::W("experiment:[" + config.experimentName + "] is filtered by delegate.");
                continue;
            }
            Tasks::Task<std::shared_ptr<LocalExperiment>> opening = LocalExperimentHelper::Open(config, configuration);
            std::shared_ptr<LocalExperiment> experiment = co_await opening;
            if (!*life) co_return;
            // Null means that nothing was stored for this name and the user is outside the
            // config's target.
            if (experiment) {
                experiments.Set(config.experimentName, experiment);
            } else {
                ExperimentLogger::W("experiment:[" + config.experimentName + "] is not matched experiment object.");
            }
        }
    }

    ExperimentLogger::I("Start fetch remote data--------->");
    auto service = std::make_shared<FirebaseDistributeService>(
        [this, life](const std::string& name) { return *life ? GetLocalExperiment(name) : nullptr; });
    Tasks::Task<Sorvex::RemoteConfig::FetchResult> fetch = RemoteClient::WaitRemoteFetchTask(configuration->RemoteTimeoutInMs);
    // The result is not looked at: after a failure or a timeout, start-up goes on with what is
    // already stored.
    co_await fetch;
    if (!*life) co_return;

    // If the state is already Success, the handler runs inside this call and SyncExperiments
    // applies the new distribution. If the fetch is still running, the handler is queued and only
    // updates the archive when it runs.
    RemoteClient::AddOnRemoteFetchSuccessEvent([service] { service->SyncDistribution(); });
    service->SyncExperiments();
    ExperimentLogger::I("End fetch remote data,Start load remote experiment.");

    if (PackageSettings->RemoteExperiments) {
        const std::vector<RemoteExpConfig> remotes = *PackageSettings->RemoteExperiments;
        for (const RemoteExpConfig& config : remotes) {
            if (!config.Check()) {
                ExperimentLogger::W("remoteExperiment:[" + config.experimentName + "] is not correct!filter it");
                continue;
            }
            if (!configuration->ExecuteFilter(config.experimentName)) {
                ExperimentLogger::W("remoteExperiment:[" + config.experimentName + "] is filtered by delegate.");
                continue;
            }
            std::shared_ptr<RemoteExperiment> experiment = RemoteExperimentHelper::Open(config);
            // Local and remote experiments share one table, so a remote one replaces a local one
            // of the same name.
            experiments.Set(experiment->Name(), experiment);
        }
    }

    if (configuration->ShouldHandleDynamic()) {
        // Runs ahead of the id check, so anything it adds to the table is checked and reported
        // with the rest.
        ExperimentHandleImpl handle(configuration, service);
        configuration->ExecuteDynamicExperiment(handle);
    }

    // Every id is checked before anything is reported, so a repeated one reports no group at all.
    std::unordered_set<std::int32_t> ids;
    for (const auto& [name, experiment] : experiments) {
        if (!ids.insert(experiment->Id()).second)
            throw std::runtime_error("In experiments conducted in the same batch, the id [" +
                                     std::to_string(experiment->Id()) + "] cannot be repeated.");
    }
    for (const auto& [name, experiment] : experiments) AnalysisClient::ReportExpGroup(*experiment, "Initialize");

    AnalysisClient::SetUserProperty(PackageSettings->CustomReportProperty,
                                    experiments.empty() ? std::string("null") : EncodedGroups());
    // Set last: a repeated id throws above and the status never gets here.
    SetStatus(GameServices::Status::Initialized);
}

}  // namespace Foundation::Experiment
