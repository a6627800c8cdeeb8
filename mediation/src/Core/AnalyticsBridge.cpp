/*
 * Passes analytics events to one process-wide sink, on the main thread when a main-thread context
 * is installed. Send either delivers at once or posts the event, and Deliver looks up the sink at
 * that later moment. Events that find no sink are dropped.
 */
#include "MorrowMediation/Core/AnalyticsBridge.h"

#include <exception>
#include <mutex>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Core {

namespace {
std::mutex g_mutex;
AnalyticsBridge::Sink g_sink;

AnalyticsBridge::Sink CurrentSink() {
    std::lock_guard lock(g_mutex);
    return g_sink;
}

void Deliver(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Works on a copy, so the sink runs without g_mutex and may call SetSink itself.
    const AnalyticsBridge::Sink sink = CurrentSink();
    if (!sink) return;
    try {
        sink(name, parameters);
    } catch (...) {
        Engine::Debug::Log("Analytic error:" + Tasks::DescribeException(std::current_exception()));
    }
}
}  // namespace

void AnalyticsBridge::Send(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    using Foundation::GameServices::MainThreadSyncContext;
    if (MainThreadSyncContext::IsMainThread() || !MainThreadSyncContext::IsInstalled()) {
        Deliver(name, parameters);
        return;
    }
    // The name is copied and the parameters moved into the closure, since the caller's objects may
    // be gone when it runs.
    MainThreadSyncContext::Post([name, parameters = std::move(parameters)] { Deliver(name, parameters); });
}

void AnalyticsBridge::SetSink(Sink sink) {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&AnalyticsBridge::ResetForTests);
        return true;
    }();
    (void)registered;
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void AnalyticsBridge::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_sink = nullptr;
}

}  // namespace MorrowMediation::Core
