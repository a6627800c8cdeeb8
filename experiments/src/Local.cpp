/*
 * Classifies the user as new or newly installed, and opens, saves and closes local experiments,
 * whose group is drawn on the device from weights. Install has to finish before experiments are
 * opened, because OpenNow asks Admits, which reads the process-wide flags that Install sets.
 * OpenNow makes the whole decision in memory and sends the events; Open then awaits the disk write
 * if one is needed. A stored assignment is reused unless its group is out of range or its weights
 * conflict under a strategy that draws again or refuses.
 */
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/AnalysisClient.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentLogger.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/LibraryMeta.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"
#include "ProcessState.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Text.h"

namespace Foundation::Experiment {

using Archive::Archives;
using Archive::IJsonArchive;

namespace {

struct UserState {
    std::atomic<bool> newUser{false};
    std::atomic<bool> newInstallUser{false};
};

UserState& Users() {
    // Never deleted, so the flags can still be read while other statics are being destroyed. The
    // reset clears the values and leaves the object in place.
    static UserState* state = new UserState();
    static std::once_flag once;
    detail::RegisterResetOnce(once, [] {
        state->newUser = false;
        state->newInstallUser = false;
    });
    return *state;
}

std::string GroupText(std::int32_t id, ExperimentGroup group) {
    return std::to_string(id) + ToString(group);
}

void CheckIdAndName(std::int32_t id, const std::string& name) {
    // The range is half open: MinIdInclude itself is allowed, MaxIDExclude is not.
    if (id < ExperimentClient::MinIdInclude || id >= ExperimentClient::MaxIDExclude)
        throw std::runtime_error("Experiment's id [" + std::to_string(id) + "] is not allowed!");
    if (detail::IsBlank(name)) throw std::invalid_argument("Experiment's name can not be null or empty.");
}

std::shared_ptr<IJsonArchive<LocalExperiment>> ArchiveOf(const std::string& name) {
    return Archives::GetJsonArchive<LocalExperiment>(LocalExperimentHelper::ArchivePrefix + name);
}

// Outcome of OpenNow. `experiment` stays null when the user is not admitted, and `save` tells Open
// whether the archive has to be written to disk.
struct Opened {
    std::shared_ptr<IJsonArchive<LocalExperiment>> archive;
    std::shared_ptr<LocalExperiment> experiment;
    bool save = false;
};

// A fresh draw from the configured weights, reported with `eventName`.
std::shared_ptr<LocalExperiment> NewAssignment(const LocalExpConfig& config, const char* eventName) {
    auto experiment = std::make_shared<LocalExperiment>(config);
    // Regroup returns a position counted from 1, which is used directly as the group's value.
    experiment->group = static_cast<ExperimentGroup>(LocalExperimentHelper::Regroup(config.weights));
    AnalysisClient::SendExpEvent(eventName, GroupText(experiment->id, experiment->group));
    return experiment;
}

Opened OpenNow(const LocalExpConfig& config, const InitialConfiguration* configuration) {
    CheckIdAndName(config.id, config.experimentName);
    if (config.weights.empty())
        throw std::invalid_argument("Local experiment's weights array can not be null or empty.");

    Opened opened;
    opened.archive = ArchiveOf(config.experimentName);
    // This is a copy, so the later writes to MemoryValue() do not change what the decisions below
    // are based on.
    const std::optional<LocalExperiment> stored = opened.archive->MemoryValue();
    const auto configuredCount = static_cast<std::int32_t>(config.weights.size());

    if (!stored) {
        // The target is tested only when nothing is stored. A user who already has an assignment
        // keeps it even if the target no longer fits.
        if (!ExperimentUserHelper::Admits(config.targetObject)) return opened;
        const std::int32_t migrated = configuration ? configuration->ExecuteMigrateGroup(config.experimentName) : 0;
        // A migrated group counts only if the config has it: with three weights, 1 to 3 are taken
        // over, while 0 or 4 leads to a fresh draw.
        if (migrated > 0 && migrated <= configuredCount) {
            opened.experiment = std::make_shared<LocalExperiment>(config);
            opened.experiment->group = static_cast<ExperimentGroup>(migrated);
            AnalysisClient::SendExpEvent("exp_migrate", GroupText(config.id, opened.experiment->group));
        } else {
            opened.experiment = NewAssignment(config, "exp_new_group");
        }
        opened.save = true;
        // Only the value in memory is set here; the write to disk is left to Open.
        opened.archive->MemoryValue() = *opened.experiment;
        return opened;
    }

    const auto storedGroup = static_cast<std::int32_t>(stored->group);
    // Measured against the stored experiment's own group count, not the configured one. A group
    // that was never valid there is replaced by a fresh draw.
    if (storedGroup < 1 || storedGroup > stored->GroupCount()) {
        opened.experiment = NewAssignment(config, "exp_out_group");
        opened.save = true;
        opened.archive->MemoryValue() = *opened.experiment;
        return opened;
    }

    auto experiment = std::make_shared<LocalExperiment>(*stored);
    // Must come before Sync, which overwrites the stored weights with the configured ones and
    // would leave nothing to compare.
    const bool conflict = experiment->IsConflict(config.weights);
    opened.save = experiment->Sync(&config);
    if (conflict) {
        // The two strategies for new users keep the stored group and at most log, since a stored
        // record is not expected for such a user. RegroupAll is the one case that draws again.
        // NotSupported throws before the archive's value is touched.
        switch (config.strategy) {
            case GroupConflictStrategy::NotSupported:
                throw std::runtime_error("Grouping Conflict!");
            case GroupConflictStrategy::RegroupNewInstallUser:
                if (ExperimentUserHelper::NewInstallUser())
                    ExperimentLogger::E("检测到实验存档存在，但当前用户却是新安装用户。请检查是否升级版本去未更改版本号！");
                break;
            case GroupConflictStrategy::RegroupAll: {
                // The old group is kept for the event, which names both the group left and the
                // group entered.
                const ExperimentGroup old = experiment->group;
                experiment->group = static_cast<ExperimentGroup>(LocalExperimentHelper::Regroup(config.weights));
                opened.save = true;
                AnalysisClient::SendExpEvent("exp_conflict", GroupText(experiment->id, old) + "-" + ToString(experiment->group));
                break;
            }
            case GroupConflictStrategy::RegroupNewUser:
                if (ExperimentUserHelper::NewUser())
                    ExperimentLogger::E("检测到实验存档存在，但当前用户却是新用户。请检查是否升级版本去未更改版本号！");
                break;
            default:
                throw std::logic_error("GroupConflictStrategy's value " +
                                       std::to_string(static_cast<std::int32_t>(config.strategy)) + " is not supported.");
        }
    } else if (opened.save) {
        // The config changed without a conflict, for example weights 1:1 became 50:50. The shares
        // are equal, so the group stays and only the new config is saved.
        AnalysisClient::SendExpEvent("exp_config_changed", std::to_string(experiment->id));
    }
    if (opened.save) opened.archive->MemoryValue() = *experiment;
    opened.experiment = std::move(experiment);
    return opened;
}

}  // namespace

// ---- user classification

Tasks::Task<> ExperimentUserHelper::Install() {
    Sorvex::Analysis::IAnalysis* analysis = AnalysisClient::Analysis();
    if (analysis == nullptr) throw std::runtime_error("The analysis package is not registered.");
    Tasks::Task<GameServices::InitResult> analysisUp = analysis->InitTask();
    // The profile read further down comes from the analysis package, so its start-up is awaited
    // first.
    co_await analysisUp;

    Tasks::Task<std::shared_ptr<IJsonArchive<LibraryMeta>>> opening =
        Archives::GetJsonArchiveAsync<LibraryMeta>(InstallMetaArchive);
    std::shared_ptr<IJsonArchive<LibraryMeta>> archive = co_await opening;
    std::optional<LibraryMeta> record = archive->MemoryValue();
    const std::string current = Engine::Application::version();
    if (!record) {
        // With no record yet, the install version comes from the older preference key if there is
        // one, otherwise from the running version. A user carried over from the old key is
        // therefore not taken for a fresh install of this version.
        const bool legacy = Engine::PlayerPrefs::HasKey(LegacyInstallVersionKey);
        record = LibraryMeta{legacy ? Engine::PlayerPrefs::GetString(LegacyInstallVersionKey) : current};
        archive->MemoryValue() = record;
        Tasks::Task<bool> saving = archive->Save();
        const bool saved = co_await saving;
        // The old key goes only once the record that replaces it is on disk.
        if (saved && legacy) Engine::PlayerPrefs::DeleteKey(LegacyInstallVersionKey);
    }
    const Sorvex::Analysis::ICE::UserProfile profile = analysis->GetUserProfile();
    // Both sources must name the running version. With 1.0 recorded and 1.1 running the user is
    // not new, so this status ends with the first update.
    const bool newUser = record->installVersion == current && profile.firstInstallVersion == current;
    Users().newUser = newUser;
    // Narrower than newUser: a new install user is always a new user too, but not the other way
    // round.
    Users().newInstallUser = newUser && profile.IsNewUser();
}

bool ExperimentUserHelper::NewUser() noexcept {
    return Users().newUser.load();
}

bool ExperimentUserHelper::NewInstallUser() noexcept {
    return Users().newInstallUser.load();
}

void ExperimentUserHelper::SetForTests(bool newUser, bool newInstallUser) {
    Users().newUser = newUser;
    Users().newInstallUser = newInstallUser;
}

bool ExperimentUserHelper::Admits(ExperimentObject target) {
    // Both flags start as false, so before Install has finished each user counts as an old user
    // and an upgrade user.
    switch (target) {
        case ExperimentObject::All: return true;
        case ExperimentObject::OnlyNewInstallUser: return NewInstallUser();
        case ExperimentObject::OnlyUpgradeUser: return !NewInstallUser();
        // OpenNow asks only when nothing is stored, so this target admits nobody who lacks an
        // assignment; users with one never reach this test.
        case ExperimentObject::OnlyExperimentUser: return false;
        case ExperimentObject::OnlyNewUser: return NewUser();
        case ExperimentObject::OnlyOldUser: return !NewUser();
    }
    return false;
}

bool ExperimentUserHelper::Reaches(DistributeObject object) {
    switch (object) {
        case DistributeObject::All: return true;
        case DistributeObject::NewUser: return NewUser();
        case DistributeObject::OldUser: return !NewUser();
        case DistributeObject::NewInstallUser: return NewInstallUser();
        case DistributeObject::UpgradeUser: return !NewInstallUser();
    }
    return false;
}

// ---- local experiments

std::int32_t LocalExperimentHelper::Regroup(const std::vector<std::int32_t>& weights) {
    if (weights.empty()) throw std::invalid_argument("Weights array can't be null or empty.");
    if (!LocalExpConfig::WeightsUsable(weights))
        throw std::invalid_argument("Weights must not be negative and must sum to 1 to 2147483647.");
    std::vector<std::int32_t> scaled = weights;
    // The size limit keeps the factor below at 1 or more.
    bool small = scaled.size() < 21474837;
    for (std::int32_t weight : scaled) small = small && weight < 100;
    if (small) {
        // One factor for all weights keeps their proportions. The sum still fits 32 bits: n
        // weights of at most 99, times 21474836 / n, give at most 2126008764.
        const auto factor = static_cast<std::int32_t>(21474836 / static_cast<std::int64_t>(scaled.size()));
        for (std::int32_t& weight : scaled) weight *= factor;
    }
    std::int64_t sum = 0;
    for (std::int32_t weight : scaled) sum += weight;
    if (sum > INT32_MAX) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    // The loop below relies on r being less than the sum; with r equal to it, no running total
    // would exceed r and the final throw would be reached.
    const std::int32_t r = Engine::Random::Range(0, static_cast<std::int32_t>(sum));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        running += scaled[i];
        // Weights 30 and 70 scale to 322122540 and 751619260. A draw of 400000000 is not below the
        // first total but is below the second, 1073741800, so the result is 2. A weight of 0 adds
        // nothing to the total and is never chosen.
        if (running > r) return static_cast<std::int32_t>(i + 1);
    }
    throw std::runtime_error("No group could be drawn from the weights.");
}

Tasks::Task<std::shared_ptr<LocalExperiment>> LocalExperimentHelper::Open(
    LocalExpConfig config, std::shared_ptr<InitialConfiguration> configuration) {
    Opened opened = OpenNow(config, configuration.get());
    if (opened.save) {
        Tasks::Task<bool> saving = opened.archive->Save();
        // The result of the save is not used; the experiment is returned even if the write did not
        // succeed.
        co_await saving;
    }
    co_return opened.experiment;
}

void LocalExperimentHelper::UpdateExperiment(const std::shared_ptr<LocalExperiment>& experiment) {
    if (!experiment) return;
    auto archive = ArchiveOf(experiment->experimentName);
    archive->MemoryValue() = *experiment;
    // The value in memory is current at once, while the write to disk finishes later and nobody
    // waits for it.
    Tasks::Forget(archive->Save());
}

void LocalExperimentHelper::Close(const std::shared_ptr<LocalExperiment>& experiment) {
    if (!experiment) return;
    // A blank name would leave the bare prefix as the archive's name.
    if (detail::IsBlank(experiment->experimentName)) {
        ExperimentLogger::W("Experiment's name can not be null or empty.");
        return;
    }
    Archives::DeleteArchive<IJsonArchive<LocalExperiment>>(ArchivePrefix + experiment->experimentName);
    AnalysisClient::SendExpEvent("closeExp", experiment->experimentName);
}

void LocalExperimentHelper::ClearForceGroup(const std::shared_ptr<LocalExperiment>& experiment) {
    // With no forced group there is nothing to undo, so neither a save nor an event follows.
    if (!experiment || experiment->forceGroup == ExperimentGroup::Invalidate) return;
    experiment->forceGroup = ExperimentGroup::Invalidate;
    UpdateExperiment(experiment);
    AnalysisClient::SendExpEvent("clearForceGroup", std::to_string(experiment->id));
}

}  // namespace Foundation::Experiment
