/*
 * Holds one command callback for the process and passes text commands to it. SetHandles, also
 * reachable through the C entry point at the end, installs the callback, and Deliver calls it on
 * the delivering thread and returns its answer. The callback and the call counter are atomics,
 * while the list of delivered commands is guarded by the mutex.
 */
#include "Platform/Native/RuntimeLibrary.h"

#include <atomic>
#include <mutex>

#include "Platform/Common/Journal.h"
#include "common/Frame.h"

namespace Platform::Native {

namespace {
// The library's threads read the callback while the service layer may set it: atomic.
std::atomic<RuntimeCommandHandler> g_handler{nullptr};
std::atomic<int> g_setHandlesCalls{0};
std::mutex g_mutex;
std::vector<std::string> g_delivered;
std::once_flag g_resetOnce;

Journal& RuntimeJournal() {
    static Journal journal("runtime");
    return journal;
}

void EnsureReset() {
    detail::RegisterResetOnce(g_resetOnce, [] { RuntimeLibrary::Reset(); });
}
}  // namespace

void RuntimeLibrary::SetHandles(RuntimeCommandHandler handler) noexcept {
    try {
        EnsureReset();
        RuntimeJournal().Record("SetHandles", {{"handler", handler != nullptr}});
    } catch (...) {
        // The record is for people; the entry point itself must not fail.
    }
    // The release store pairs with the acquire loads in HasHandler and Deliver, so a thread that
    // sees the callback also sees what was written before it was set.
    g_handler.store(handler, std::memory_order_release);
    g_setHandlesCalls.fetch_add(1, std::memory_order_relaxed);
}

bool RuntimeLibrary::HasHandler() noexcept {
    return g_handler.load(std::memory_order_acquire) != nullptr;
}

int RuntimeLibrary::SetHandlesCalls() noexcept {
    return g_setHandlesCalls.load(std::memory_order_relaxed);
}

// The command is listed in Delivered() even when no callback is set; the empty result tells that
// case from an answer of 0.
std::optional<int> RuntimeLibrary::Deliver(std::string_view command) {
    EnsureReset();
    // A string_view need not end in a null byte, so the callback gets a pointer into this copy,
    // valid only during the call.
    const std::string text(command);
    {
        // Released before the callback runs, so a callback may itself call Deliver or Delivered
        // without deadlocking.
        std::lock_guard lock(g_mutex);
        g_delivered.push_back(text);
    }
    // Read once, so the null check and the call use the same pointer even if SetHandles changes it
    // in between.
    RuntimeCommandHandler handler = g_handler.load(std::memory_order_acquire);
    if (handler == nullptr) {
        RuntimeJournal().Record("Deliver", {{"command", text}, {"answer", nullptr}});
        return std::nullopt;
    }
    const int answer = handler(text.c_str());
    RuntimeJournal().Record("Deliver", {{"command", text}, {"answer", answer}});
    return answer;
}

std::vector<std::string> RuntimeLibrary::Delivered() {
    std::lock_guard lock(g_mutex);
    return g_delivered;
}

void RuntimeLibrary::Reset() noexcept {
    g_handler.store(nullptr, std::memory_order_release);
    g_setHandlesCalls.store(0, std::memory_order_relaxed);
    std::lock_guard lock(g_mutex);
    g_delivered.clear();
    RuntimeJournal().Clear();
}

}  // namespace Platform::Native

extern "C" void runtime_SetHandles(SorvexRuntimeCommandHandler handler) {
    Platform::Native::RuntimeLibrary::SetHandles(handler);
}
