/*
 * Writes lines to the Android system log through a native function looked up on first use, then
 * passes them to the line hook. If the lookup fails, a warning is logged and the system-log part
 * is dropped, while the hook still gets each line.
 */
#include "Foundation/IO/LogCat.h"

#include <atomic>
#include <mutex>
#include <string>

#include "Engine/Debug.h"
#include "Foundation/IO/Dumps/LogHandler.h"
#include "Platform/Native/LoggerLibrary.h"
#include "ProcessReset.h"

namespace Foundation::IO {

namespace {

// The entry as the loader gave it, looked up once (per engine life) by whichever thread writes first.
struct Entry {
    std::mutex mutex;
    // Kept apart from println because null is also a valid outcome: a failed lookup is remembered
    // and not repeated for each line.
    std::atomic<bool> resolved{false};
    std::atomic<Platform::Native::AndroidPrintln> println{nullptr};
};

Entry& GetEntry() {
    static Entry& entry = *new Entry;  // the logger's thread may write while the process exits
    return entry;
}

Platform::Native::AndroidPrintln Resolve() {
    Entry& entry = GetEntry();
    if (entry.resolved.load(std::memory_order_acquire)) return entry.println.load(std::memory_order_acquire);
    std::lock_guard lock(entry.mutex);
    if (!entry.resolved.load(std::memory_order_relaxed)) {
        detail::EnsureProcessReset();
        const auto println = Platform::Native::LoggerLibrary::Resolve("_android_println");
        entry.println.store(println, std::memory_order_release);
        // Stored after println, so a thread that sees true on the fast path also sees the pointer.
        // It also precedes the warning: if that logs back into here on this thread, it takes the
        // fast path instead of locking the mutex again.
        entry.resolved.store(true, std::memory_order_release);
        if (println == nullptr) {
            Engine::Debug::LogWarning(
                "LogCat: the native logger library has no entry \"_android_println\"; system-log lines are dropped.");
        }
    }
    return entry.println.load(std::memory_order_acquire);
}

// NUL-terminated copies for the call; short texts stay on the stack.
class CText {
public:
    explicit CText(std::string_view text) {
        // Strictly less, to leave room for the terminator: 255 bytes fit on the stack, 256 go to
        // the string.
        if (text.size() < sizeof small_) {
            text.copy(small_, text.size());
            small_[text.size()] = '\0';
            data_ = small_;
        } else {
            large_.assign(text);
            data_ = large_.c_str();
        }
    }
    const char* c_str() const noexcept { return data_; }

private:
    char small_[256];
    std::string large_;
    // Points into this same object, so a CText must not be copied or moved; the copy would refer
    // to the source's buffer.
    const char* data_;
};

}  // namespace

void LogCat::_android_println(int priority, std::string_view tag, std::string_view message) {
    const auto println = Resolve();
    if (println == nullptr) return;
    const CText tagText(tag);
    const CText messageText(message);
    println(static_cast<std::int32_t>(priority), tagText.c_str(), messageText.c_str());
}

void LogCat::Println(int priority, std::string_view tag, std::string_view message) {
    _android_println(priority, tag, message);
    Dumps::LogHandler::Call(priority, tag, message);
}

void LogCat::ResetForTests() noexcept {
    Entry& entry = GetEntry();
    std::lock_guard lock(entry.mutex);
    entry.resolved.store(false, std::memory_order_release);
    entry.println.store(nullptr, std::memory_order_release);
}

}  // namespace Foundation::IO
