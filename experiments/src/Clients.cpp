/*
 * Implements the package's static entry points for logging, analytics reporting, encoding and the
 * experiment facade. They share one ClientState, whose logger and package pointers are filled on
 * first use and cleared by a registered reset. Facade calls pass through ExpClient to the module,
 * while ReportExpGroup and EncodeExperiments both take their text from GetReportingMsg.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

#include "Foundation/Experiment/AnalysisClient.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentCoder.h"
#include "Foundation/Experiment/ExperimentLogger.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/IGroupExperiment.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/GameServices/LogUtils.h"
#include "ProcessState.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"

namespace Foundation::Experiment {

namespace {

using GameServices::LogLevel;

// What the package keeps per engine: its logger and the packages it found.
struct ClientState {
    // Guards the logger. The two package pointers are atomics, so their readers need no lock.
    std::mutex mutex;
    std::shared_ptr<GameServices::ILogger> logger;
    std::atomic<ExperimentModule*> module{nullptr};
    std::atomic<Sorvex::Analysis::IAnalysis*> analysis{nullptr};
};

ClientState& State() {
    static ClientState* state = new ClientState();  // never freed: loggers may be used during exit
    static std::once_flag once;
    // Clearing the cache makes the next use resolve the packages again instead of keeping pointers
    // from before the reset. The lambda needs no capture because state is a static.
    detail::RegisterResetOnce(once, [] {
        std::lock_guard lock(state->mutex);
        state->logger.reset();
        state->module = nullptr;
        state->analysis = nullptr;
    });
    return *state;
}

// Converts ASCII letters only and ignores the locale; other bytes pass unchanged.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// ---- logger

std::shared_ptr<GameServices::ILogger> ExperimentLogger::Get() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    // The level is read once, when the logger is created, so a later settings change has no effect
    // until a reset. Both calls run with the mutex held and must not log through ExperimentLogger,
    // as std::mutex is not recursive. Returning a shared_ptr keeps the logger alive for a caller
    // while a reset drops it here.
    if (!state.logger) state.logger = GameServices::LogUtils::Provide("ExperimentModule", ExperimentSettings::LoadSettings()->LogLevel);
    return state.logger;
}

void ExperimentLogger::I(std::string_view message) {
    Get()->Log(message, LogLevel::Info);
}
void ExperimentLogger::W(std::string_view message) {
    Get()->Log(message, LogLevel::Warn);
}
void ExperimentLogger::E(std::string_view message) {
    Get()->Log(message, LogLevel::Error);
}

// ---- reporting

Sorvex::Analysis::IAnalysis* AnalysisClient::Analysis() {
    ClientState& state = State();
    auto* analysis = state.analysis.load(std::memory_order_acquire);
    // Null doubles as "not resolved yet", so a failed lookup is tried again on the next call and a
    // package registered later is still found.
    if (analysis == nullptr) {
        analysis = Sorvex::Core::S::Resolve<Sorvex::Analysis::IAnalysis>();
        state.analysis.store(analysis, std::memory_order_release);
    }
    return analysis;
}

// Joins the id and the lower-case group: id 12 in group B gives "12b". A remote experiment without
// a matching variant gives "12n", while a local one without a group raises.
std::string AnalysisClient::GetReportingMsg(const IExperiment& experiment) {
    const ExperimentGroup group = experiment.Group();
    if (group != ExperimentGroup::Invalidate) return std::to_string(experiment.Id()) + LowerCase(ToString(group));
    if (experiment.ExperimentMode() == ExperimentMode::Remote) return std::to_string(experiment.Id()) + "n";
    throw std::runtime_error("Local experiment can not be group to [ExperimentGroup.Invalidate].");
}

void AnalysisClient::ReportExpGroup(const IExperiment& experiment, const std::optional<std::string>& referrer) {
    // Computed first, so a local experiment without a group raises before anything is sent or
    // logged. Without an analysis package the event is skipped but the log line is still written.
    const std::string group = GetReportingMsg(experiment);
    if (auto* analysis = Analysis()) {
        analysis->SendEvent("join_exp", false,
                            {{"current_group", group},
                             {"source", ToString(experiment.GroupSource())},
                             {"referrer", referrer.value_or("null")}});
    }
    ExperimentLogger::I("Experiment:[name:" + experiment.Name() + ",id:" + std::to_string(experiment.Id()) +
                        "] is grouped into " + ToString(experiment.Group()) + ",grouped by " +
                        ToString(experiment.GroupSource()));
}

void AnalysisClient::SendExpEvent(const std::string& eventName, const std::string& exp) {
    if (auto* analysis = Analysis()) analysis->SendEvent(eventName, false, {{"exp", exp}});
}

void AnalysisClient::SetUserProperty(const std::string& key, const std::string& value) {
    if (auto* analysis = Analysis()) analysis->SetUserProperty(key, value);
}

// Joins the reporting texts in input order: 12 in group B and an unmatched remote 7 give "12b_7n".
// Null entries are skipped. Repeats are dropped by text, not by id, so "12a" and "12b" would both
// stay. One local experiment without a group makes the whole call raise.
std::string ExperimentCoder::EncodeExperiments(const std::vector<std::shared_ptr<IExperiment>>& experiments) {
    std::string out;
    std::unordered_set<std::string> seen;
    for (const auto& experiment : experiments) {
        if (!experiment) continue;
        std::string text = AnalysisClient::GetReportingMsg(*experiment);
        if (!seen.insert(text).second) continue;
        if (!out.empty()) out += '_';
        out += text;
    }
    return out;
}

// ---- facade

ExperimentModule& ExperimentClient::ExpClient() {
    ClientState& state = State();
    if (auto* module = state.module.load(std::memory_order_acquire)) return *module;
    auto* found = GameServices::GameContext::Resolve<IGroupExperiment>();
    // Nothing is cached on this path, so a call made after the package has been registered
    // succeeds.
    if (found == nullptr) throw std::runtime_error("No experiment package is registered.");
    auto& module = dynamic_cast<ExperimentModule&>(*found);  // another implementation: std::bad_cast
    state.module.store(&module, std::memory_order_release);
    return module;
}

// Raises when no package is registered; PanelActions::PackageInitialized is the variant that
// answers false instead.
bool ExperimentClient::IsInitialized() {
    return ExpClient().CurrentStatus() == GameServices::Status::Initialized;
}

void ExperimentClient::CloseExperiment(const std::string& experimentName) {
    ExpClient().CloseExperiment(experimentName);
}

void ExperimentClient::SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                                      const std::optional<std::string>& referrer, bool serialized) {
    ExpClient().SwitchExperimentIntoGroupForce(experimentName, group, referrer, serialized);
}

// A missing package raises here too, so an empty result means that the module returned no
// experiments.
std::vector<std::shared_ptr<IExperiment>> ExperimentClient::GetAllOpenedExperiments() {
    return ExpClient().GetAllOpenedExperiments();
}

std::shared_ptr<LocalExperiment> ExperimentClient::GetLocalExperiment(const std::string& experimentName) {
    return ExpClient().GetLocalExperiment(experimentName);
}

// Carries over the exception for a local experiment without a group.
std::string ExperimentClient::GetReportingMsg(const IExperiment& experiment) {
    return AnalysisClient::GetReportingMsg(experiment);
}

}  // namespace Foundation::Experiment
