/*
 * Gathers the log switch, app id, monitor mode, SDK version and three configs (bundled, cached and
 * monitor) into one object that can be written out as JSON. The dump parses leniently and falls
 * back to defaults, while the separate readers of the monitor file tell their caller when there is
 * nothing to use. The async reader returns raw text and leaves the parsing to whoever awaits it.
 */
#include "MorrowMediation/Monitor/DebugConfigDump.h"

#include <mutex>
#include <shared_mutex>

#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Monitor/AdMonitor.h"
#include "Support/File.h"
#include "Tasks/Executor.h"

namespace MorrowMediation::Monitor {

namespace {

// The file's text, nothing when it is missing.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    if (!Support::File::Exists(path)) return std::nullopt;
    return Support::File::ReadAll(path);
}

// A missing or empty text stays at the document's defaults.
Config::ConfigResponse ParsedOrDefault(const std::optional<std::string>& text) {
    if (!text || text->empty()) return {};
    std::optional<Config::ConfigResponse> response = Config::ConfigResponse::Parse(*text);
    // Text that does not parse also ends as a default document, so one bad source leaves the other
    // sections of the dump intact.
    return response ? std::move(*response) : Config::ConfigResponse{};
}

}  // namespace

void DebugConfigDump::EnableLog() {
    Core::MediationLog::ForceOn();
}

void DebugConfigDump::SetMonitorMode(AdMonitorMode mode) {
    AdMonitor::SetMode(mode);
}

DebugConfigDumpData DebugConfigDump::Collect() {
    using Core::MediationController;
    DebugConfigDumpData data;
    data.log_on = Core::MediationLog::IsEnabled();
    data.ads_app_id = MediationController::Instance().AppId();
    data.ad_monitor_mode = static_cast<std::int32_t>(AdMonitor::Mode());
    data.version_code = MediationController::SdkVersionCode;
    data.version_name = MediationController::SdkVersionName;

    // Without a bundled asset, default_ simply keeps its initial value.
    if (auto asset = Engine::Resources::Load<Engine::TextAsset>(MediationController::DefaultConfigName())) {
        data.ad_config.default_ = ParsedOrDefault(asset->text());
    }
    {
        // The refresh rewrites the cache under the writer lock.
        std::shared_lock lock(Config::MediationConfigFetcher::ConfigLock());
        data.ad_config.cached = ParsedOrDefault(ReadText(MediationController::CacheConfigPath()));
    }
    // Read after the shared lock is released, since that lock is held for the cache file only.
    data.ad_config.monitor = ParsedOrDefault(ReadText(MediationController::MonitorConfigPath()));
    data.ad_config.monitor_file_path = MediationController::MonitorConfigPath().string();
    return data;
}

std::string DebugConfigDump::Dump() {
    return Engine::JsonUtility::ToJson(Collect());
}

// Unlike the dump, this keeps failure visible: a missing file, an empty one and unparsable text
// all come back as nullopt, not as a default config.
std::optional<Config::ConfigResponse> DebugConfigDump::ReadMonitorFile() {
    const std::optional<std::string> text = ReadText(Core::MediationController::MonitorConfigPath());
    if (!text || text->empty()) return std::nullopt;
    return Config::ConfigResponse::Parse(*text);
}

Tasks::Task<std::optional<std::string>> DebugConfigDump::ReadMonitorTextAsync() {
    const std::filesystem::path path = Core::MediationController::MonitorConfigPath();
    // A missing file completes at once without using the executor. An existing but empty file
    // gives an empty string instead, so callers have to test for both.
    if (!Support::File::Exists(path)) return Tasks::FromResult(std::optional<std::string>());
    // The path is captured by copy because the read can run after this function has returned.
    return Tasks::Run([path]() -> std::optional<std::string> { return Support::File::ReadAll(path); });
}

}  // namespace MorrowMediation::Monitor
