#include "MorrowMediation/Debug/CommandBridge.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "Engine/Application.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Core/NativeClientFactories.h"
#include "MorrowMediation/Debug/CommandUri.h"
#include "MorrowMediation/Monitor/AdMonitorMode.h"
#include "MorrowMediation/Monitor/DebugConfigDump.h"
#include "MorrowMediation/Monitor/PlacementRequestGate.h"
#include "Support/CompositeFormat.h"

namespace MorrowMediation::Debug {

namespace {

using Foundation::GameServices::MainThreadSyncContext;

// A decimal integer with optional blanks around it and an optional sign.
std::optional<std::int32_t> ParseInt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string trimmed = Core::MediationCommon::Trim(*text);
    if (trimmed.empty()) return std::nullopt;
    std::size_t i = (trimmed[0] == '+' || trimmed[0] == '-') ? 1 : 0;
    if (i == trimmed.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < trimmed.size(); ++i) {
        if (trimmed[i] < '0' || trimmed[i] > '9') return std::nullopt;
        value = value * 10 + (trimmed[i] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (trimmed[0] == '-') value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void ChangeMonitorMode(const std::string& message, const CommandUri& uri) {
    const std::optional<std::int32_t> type = ParseInt(uri.Query("type"));
    if (!type || *type < 0 || *type > 2) throw std::invalid_argument("Please check " + message + " for type.");
    Monitor::DebugConfigDump::SetMonitorMode(static_cast<Monitor::AdMonitorMode>(*type));
}

void ChangePlacementState(const CommandUri& uri) {
    const std::optional<std::string> state = uri.Query("state");
    if (state != "0" && state != "1" && state != "2") return;
    const std::optional<std::string> placement = uri.Query("placement_id");
    // The placement map takes no missing key.
    if (!placement) throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
    if (state == "0") {
        Monitor::PlacementRequestGate::Pause(*placement);
    } else {
        Monitor::PlacementRequestGate::Resume(*placement, state == "1");
    }
}

void ReloadConfiguration() {
    Tasks::Task<std::optional<Config::ConfigData>> refresh = Config::MediationConfigFetcher::RefreshAsync();
    refresh.OnCompleted([refresh] { Core::MediationCommon::RethrowOnMainThread(refresh); });
}

std::optional<std::string> Run(const std::string& message, const CommandUri& uri) {
    const std::string& command = uri.path;
    if (command == "/show_log") {
        Monitor::DebugConfigDump::EnableLog();
    } else if (command == "/read_mediation_config") {
        return Monitor::DebugConfigDump::Dump();
    } else if (command == "/change_ad_monitor_mode") {
        ChangeMonitorMode(message, uri);
    } else if (command == "/change_placement_request_state") {
        ChangePlacementState(uri);
    } else if (command == "/reload_mediation_config") {
        ReloadConfiguration();
    }
    // "/cs_level_indexes" and anything else answer nothing.
    return std::nullopt;
}

// The reply of a command posted to the main thread; the caller may stop waiting before it comes.
struct PendingReply {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    bool abandoned = false;
    std::optional<std::string> reply;
    std::exception_ptr error;
};

std::optional<std::string> RunOnMainThread(const std::string& message, const CommandUri& uri) {
    if (MainThreadSyncContext::IsMainThread()) return Run(message, uri);
    auto pending = std::make_shared<PendingReply>();
    MainThreadSyncContext::Post([pending, message, uri] {
        {
            std::lock_guard lock(pending->mutex);
            if (pending->abandoned) return;
        }
        std::optional<std::string> reply;
        std::exception_ptr error;
        try {
            reply = Run(message, uri);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(pending->mutex);
        pending->reply = std::move(reply);
        pending->error = error;
        pending->done = true;
        pending->ready.notify_all();
    });
    std::unique_lock lock(pending->mutex);
    if (!pending->ready.wait_for(lock, CommandBridge::ReplyTimeout, [&] { return pending->done; })) {
        pending->abandoned = true;
        return std::nullopt;
    }
    if (pending->error) std::rethrow_exception(pending->error);
    return std::move(pending->reply);
}

}  // namespace

std::optional<std::string> CommandBridge::HandleCommand(const std::optional<std::string>& message) {
    Core::MediationLog::Debug(Support::DotNet::Format("CommandBridge -> Engine receive message from {0}, command = [{1}]",
                                                      Core::PlatformName(Engine::Application::platform()),
                                                      message.value_or("")));
    if (!message || message->empty()) return message;
    if (std::optional<std::string> echo = CommandBridge().Echo(*message)) return echo;
    const std::optional<CommandUri> uri = CommandUri::Parse(*message);
    if (!uri || uri->scheme != "orin" || uri->authority != "cmd" || uri->path.empty()) return std::nullopt;
    return RunOnMainThread(*message, *uri);
}

std::optional<std::string> CommandBridge::Echo(const std::string& message) const {
    if (message == "loopback") return message;
    return std::nullopt;
}

}  // namespace MorrowMediation::Debug
