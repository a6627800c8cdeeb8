/*
 * Holds the process's default printer and turns a log call into one finished line. Default prefers
 * an installed printer and otherwise builds a console fallback on first use. Echo filters by
 * priority, formats the arguments, adds exception text, captures a stack if the printer wants one,
 * and prints. Default reads raw pointers without the lock, so a replaced printer is parked in a
 * retired list instead of being released.
 */
#include "Foundation/IO/LoggerObjects.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Foundation/IO/LoggerPrinter.h"
#include "Foundation/IO/StackCapture.h"
#include "Foundation/IO/Utils.h"
#include "Foundation/IO/VirtualConsoleAdapter.h"
#include "ProcessReset.h"
#include "Tasks/Unhandled.h"

namespace Foundation::IO {

namespace {

struct State {
    // These mirror the two owners below so that Default can read without locking; they are stored
    // only while the mutex is held.
    std::atomic<IPrinter*> installed{nullptr};
    std::atomic<IPrinter*> fallback{nullptr};
    std::mutex mutex;
    std::shared_ptr<IPrinter> installedOwner;
    std::shared_ptr<IPrinter> fallbackOwner;
    // A printer replaced while another thread writes through it must not die under that thread.
    std::vector<std::shared_ptr<IPrinter>> retired;
};

State& GetState() {
    // Never destroyed: the logger's thread may still write while the process exits.
    static State& state = [] () -> State& {
        detail::EnsureProcessReset();
        return *new State;
    }();
    return state;
}

}  // namespace

IPrinter* LoggerObjects::Default() {
    State& state = GetState();
    if (IPrinter* printer = state.installed.load(std::memory_order_acquire)) return printer;
    if (IPrinter* printer = state.fallback.load(std::memory_order_acquire)) return printer;
    std::lock_guard lock(state.mutex);
    // Checked again because another thread may have installed a printer between the unlocked reads
    // and the lock. The owner test below does the same for the fallback, so two racing threads
    // build just one.
    if (IPrinter* printer = state.installed.load(std::memory_order_acquire)) return printer;
    if (!state.fallbackOwner) {
        state.fallbackOwner = DefaultGenerator();
        // Release pairs with the acquire loads above: a thread that sees this pointer also sees
        // the printer fully built.
        state.fallback.store(state.fallbackOwner.get(), std::memory_order_release);
    }
    return state.fallbackOwner.get();
}

void LoggerObjects::InstallDefault(std::shared_ptr<IPrinter> printer) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.installedOwner) state.retired.push_back(state.installedOwner);
    state.installedOwner = std::move(printer);
    // Installing null is allowed; Default then goes back to the fallback.
    state.installed.store(state.installedOwner.get(), std::memory_order_release);
}

std::shared_ptr<IPrinter> LoggerObjects::Installed() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.installedOwner;
}

void LoggerObjects::SetDefaultLogLevel(int level) {
    if (IPrinter* printer = Default()) printer->SetLoggableLevel(level);
}

void LoggerObjects::Echo(IPrinter* printer, int priority, std::string_view tag, LogMessage message,
                         std::exception_ptr exception, std::span<const Support::DotNet::FormatArg> args) {
    // The filter comes before any formatting, so a dropped line costs little and its null message
    // raises no error.
    if (printer == nullptr || priority < printer->LoggableLevel()) return;
    std::string composed;
    std::string_view text = message.View();
    bool isNull = message.IsNull();
    if (!args.empty()) {
        if (isNull) throw std::invalid_argument("Value cannot be null. (Parameter 'format')");
        Support::DotNet::AppendComposite(composed, text, args);
        // From here text views composed, so each later change to composed has to be followed by
        // assigning text again.
        text = composed;
    }
    if (exception) {
        // With arguments composed already holds the message; without them it is still empty. A
        // plain "save failed" becomes "save failed", a newline and the exception's description.
        if (args.empty()) composed.assign(text);
        composed += '\n';
        composed += Tasks::DescribeException(exception);
        text = composed;
        // The exception text stands in for a null message, so the null check below gets real text.
        isNull = false;
    }
    Utils::CheckNotNull(isNull ? LogMessage(nullptr) : LogMessage(text));
    std::shared_ptr<const StackTrace> stack;
    // The stack is walked only for printers that ask for it, and file names and lines are looked
    // up only inside the editor.
    if (printer->RequiredStacktrace()) stack = StackCapture::Capture(InEditor());
    printer->Printf(priority, tag, text, std::move(stack));
}

std::shared_ptr<IPrinter> LoggerObjects::DefaultGenerator() {
    // The fallback prints on the caller's thread, and its level of 2 lets priorities from 2
    // upwards through.
    auto printer = std::make_shared<LoggerPrinter>(
        LogAdapters{std::make_shared<VirtualConsoleAdapter>("EngineLog")}, false);
    printer->SetLoggableLevel(2);
    return printer;
}

bool LoggerObjects::InEditor() {
    return detail::EngineInEditor();
}

void LoggerObjects::ResetForTests() noexcept {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // The raw pointers go first so that new readers stop finding the printers; the owners are then
    // retired, since a thread may still be writing through one.
    state.installed.store(nullptr, std::memory_order_release);
    state.fallback.store(nullptr, std::memory_order_release);
    if (state.installedOwner) state.retired.push_back(std::move(state.installedOwner));
    if (state.fallbackOwner) state.retired.push_back(std::move(state.fallbackOwner));
    state.installedOwner.reset();
    state.fallbackOwner.reset();
}

}  // namespace Foundation::IO
