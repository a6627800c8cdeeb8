/*
 * Forwards log calls to the default printer, after a one-time setup that installs the engine
 * runtime and the command receiver. Each entry point that needs the runtime calls EnsureSetUp
 * first, which costs one atomic load once setup is done.
 */
#include "Foundation/IO/Log.h"

#include <atomic>
#include <mutex>

#include "Foundation/IO/CommandReceiver.h"
#include "ProcessReset.h"
#include "Runtime/EngineRuntime.h"

namespace Foundation::IO {

namespace {
std::atomic<bool> g_setUp{false};
std::mutex g_setUpMutex;
}  // namespace

void Log::EnsureSetUp() {
    if (g_setUp.load(std::memory_order_acquire)) return;
    std::lock_guard lock(g_setUpMutex);
    if (g_setUp.load(std::memory_order_relaxed)) return;
    // None of these steps may call EnsureSetUp again on this thread: the flag is still false and
    // the mutex is not recursive.
    detail::EnsureProcessReset();
    Runtime::EngineRuntime::Install();
    Runtime::EngineRuntime::InjectCommandLineReceiver(std::make_shared<CommandReceiver>());
    // Set last, so no thread skips ahead of a half-done setup, and a step that throws is tried
    // again by the next call.
    g_setUp.store(true, std::memory_order_release);
}

void Log::ResetForTests() noexcept {
    std::lock_guard lock(g_setUpMutex);
    g_setUp.store(false, std::memory_order_release);
}

void Log::Write(int priority, std::string_view tag, LogMessage message, Args args) {
    EnsureSetUp();
    IPrinter* printer = LoggerObjects::Default();
    if (printer == nullptr) return;
    LoggerObjects::Echo(printer, priority, tag, message, nullptr, args);
}

IPrinter* Log::Target(int priority) {
    EnsureSetUp();
    IPrinter* printer = LoggerObjects::Default();
    return printer != nullptr && priority >= printer->LoggableLevel() ? printer : nullptr;
}

void Log::SetDefaultLogLevel(int level) {
    EnsureSetUp();
    LoggerObjects::SetDefaultLogLevel(level);
}

std::shared_ptr<LogBuilder> Log::Builder(LogBuilder::AdapterFactory factory) {
    EnsureSetUp();
    return std::make_shared<LogBuilder>(std::move(factory));
}

}  // namespace Foundation::IO
