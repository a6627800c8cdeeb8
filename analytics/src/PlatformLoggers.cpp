/*
 * Provides one logger for each analytics platform, with levels taken from the analysis settings.
 * The settings and the four loggers are built together on first use and published as one set, so
 * they match each other. The accessors return references into that set.
 */
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"

#include <mutex>

#include "Foundation/GameServices/LogUtils.h"
#include "ProcessReset.h"

namespace Sorvex::Analysis::Core::Utils {

using Foundation::GameServices::ILogger;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::LogUtils;

namespace {

struct Loggers {
    std::shared_ptr<Setting::AnalysisSetting> setting;
    std::shared_ptr<ILogger> firebase, facebook, adjust, appsFlyer;
};

std::mutex g_mutex;
std::shared_ptr<const Loggers> g_loggers;
std::once_flag g_resetOnce;

template <class Record>
LogLevel LevelOf(const std::shared_ptr<Record>& record) {
    // A platform without a settings record gets the level None.
    return record ? record->LogLevel : LogLevel::None;
}

const Loggers& Get() {
    {
        // The lock is released before the settings are loaded, so that slow work does not block
        // other callers.
        std::lock_guard lock(g_mutex);
        if (g_loggers) return *g_loggers;
    }
    detail::RegisterResetOnce(g_resetOnce, [] { PlatformLoggers::ResetForTests(); });
    auto made = std::make_shared<Loggers>();
    made->setting = Setting::AnalysisSetting::LoadSettings();
    made->firebase = LogUtils::Provide("Firebase", LevelOf(made->setting->FirebaseSetting));
    made->facebook = LogUtils::Provide("Facebook", LevelOf(made->setting->FacebookSetting));
    made->adjust = LogUtils::Provide("Adjust", LevelOf(made->setting->AdjustSetting));
    made->appsFlyer = LogUtils::Provide("AppsFlyer", LevelOf(made->setting->AppsFlyerSetting));
    std::lock_guard lock(g_mutex);
    // Two threads may both build a set; the first one stored wins, and the other is discarded so
    // that both callers see the same loggers.
    if (!g_loggers) g_loggers = std::move(made);
    return *g_loggers;
}

}  // namespace

std::shared_ptr<Setting::AnalysisSetting> PlatformLoggers::Setting() {
    return Get().setting;
}
ILogger& PlatformLoggers::FirebaseLogger() {
    return *Get().firebase;
}
ILogger& PlatformLoggers::FacebookLogger() {
    return *Get().facebook;
}
ILogger& PlatformLoggers::AdjustLogger() {
    return *Get().adjust;
}
ILogger& PlatformLoggers::AppsFlyerLogger() {
    return *Get().appsFlyer;
}

// Loggers handed out earlier stay alive: a service may still hold one.
void PlatformLoggers::ResetForTests() {
    // Get returns plain references, so a replaced set has to be kept here or those references
    // would dangle.
    static std::vector<std::shared_ptr<const Loggers>> retired;
    std::lock_guard lock(g_mutex);
    if (g_loggers) retired.push_back(std::move(g_loggers));
    g_loggers.reset();
}

}  // namespace Sorvex::Analysis::Core::Utils
