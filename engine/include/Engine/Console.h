#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Event.h"
#include "Engine/LogType.h"

namespace Engine {

struct ConsoleLine {
    LogType kind = LogType::Log;
    std::string text;
    std::string stackTrace;  // C++ has no stack trace to give: empty unless the writer passes one
    int frame = 0;           // frame count when the line was written
    int threadId = 0;        // managed id of the writing thread
};

// (condition, stack trace, kind), as the engine's log-message callback passes them.
using LogMessageEvent = Event<const std::string&, const std::string&, LogType>;

// The engine's console: every Debug line in order, with its kind and frame. Any thread may write.
class Console {
public:
    explicit Console(std::thread::id mainThread = std::this_thread::get_id(), bool echo = false);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::vector<ConsoleLine> Lines() const;
    std::vector<ConsoleLine> Lines(LogType kind) const;
    std::size_t Size() const;
    std::size_t Count(LogType kind) const;
    void Clear();

    // Whether a line of this kind has exactly this text.
    bool Contains(LogType kind, std::string_view text) const;
    // Whether a line of this kind contains this fragment.
    bool ContainsText(LogType kind, std::string_view fragment) const;
    // The first line of this kind containing the fragment.
    std::optional<ConsoleLine> Find(LogType kind, std::string_view fragment) const;

    void Write(LogType kind, std::string text, std::string stackTrace = {});

    // Raised for lines written on the main thread, on the main thread.
    LogMessageEvent& LogMessageReceived() noexcept { return mainEvent_; }
    // Raised for every line, on the thread that wrote it.
    LogMessageEvent& LogMessageReceivedThreaded() noexcept { return threadedEvent_; }

    void SetEcho(bool echo) noexcept { echo_.store(echo, std::memory_order_relaxed); }
    void SetFrame(int frame) noexcept { frame_.store(frame, std::memory_order_relaxed); }

private:
    mutable std::mutex mutex_;
    std::vector<ConsoleLine> lines_;
    std::thread::id mainThread_;
    std::atomic<bool> echo_;
    std::atomic<int> frame_{0};
    LogMessageEvent mainEvent_;
    LogMessageEvent threadedEvent_;
};

}  // namespace Engine
