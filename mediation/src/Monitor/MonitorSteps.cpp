// The controller's start-up steps that belong to the monitors, and its forwarding to the ad monitor.
#include <stdexcept>

#include "Engine/Application.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Monitor/AdMonitor.h"
#include "MorrowMediation/Monitor/DebugConfigDump.h"
#include "MorrowMediation/Monitor/ExceptionMonitor.h"

namespace MorrowMediation::Core {

bool MediationController::IsAdMonitorOn() {
    return Monitor::AdMonitor::IsOn();
}

bool MediationController::IsAdMonitorTemplateMode() {
    return Monitor::AdMonitor::IsTemplateMode();
}

void MediationController::ExceptionMonitorStep(bool debugPackage, bool debugBuild) {
    using Monitor::ExceptionMonitor;
    // The Installed check stands before AddListener, so running the step again does not add a
    // second listener and log each failure twice.
    if (!debugPackage || !debugBuild || ExceptionMonitor::Installed()) return;
    ExceptionMonitor::AddListener(
        [](Monitor::ExceptionKind kind, const std::string& condition, const std::string& stack) {
            // Observed reports come from the engine's log and are already written there, so only
            // the unobserved ones are logged here.
            if (kind == Monitor::ExceptionKind::Observed) return;
            MediationLog::Debug("ExceptionHandler::type=" + Monitor::ToString(kind) + "↓↓↓\n" +
                                "**********condition**********\n" + condition +
                                "\n**********condition**********\n\n**********stackTrace**********\n" + stack +
                                "\n**********stackTrace**********\n\n\n");
        });
    // Installed after the listener is added, so a failure that arrives as soon as the sources are
    // connected already has someone to receive it.
    ExceptionMonitor::Install();
}

// Does nothing unless the monitor is on in an Android player outside the test runner. Past that
// check the monitor file is mandatory: each problem with it is thrown to the awaiting caller, with
// no fallback to another config.
Tasks::Task<> MediationController::MonitorConfigStepAsync() {
    if (IsTestRunner() || Engine::Application::platform() != Engine::RuntimePlatform::Android ||
        !Monitor::AdMonitor::IsOn()) {
        co_return;
    }
    Tasks::Task<std::optional<std::string>> read = Monitor::DebugConfigDump::ReadMonitorTextAsync();
    const std::optional<std::string> text = co_await read;
    // No value means the file is missing, and an empty string means it has no content; both end in
    // the same error.
    if (!text || text->empty()) {
        throw std::runtime_error(
            "Mediation Monitor config file is not exist or it's content is null or empty, Please check it!");
    }
    std::optional<Config::ConfigResponse> response = Config::ConfigResponse::Parse(*text);
    // A document that parses but lacks its data part is refused too, because both arguments of
    // ApplyConfig are read from it.
    if (!response || !response->data) throw std::runtime_error("Mediation Monitor config file parse failed!");
    defaultAdService_->ApplyConfig(response->data->controller, response->data->config_global);
    MediationLog::Debug("MonitorConfig 加载完成");
}

}  // namespace MorrowMediation::Core
