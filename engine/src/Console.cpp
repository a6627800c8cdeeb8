/*
 * Stores log lines in one mutex-guarded list and raises events for new ones. Write serves any
 * thread: the threaded event is raised on the writing thread, the other one only for lines written
 * on the main thread. Queries hand out copies, so callers hold no reference into the list.
 */
#include "Engine/Console.h"

#include <cstdio>
#include <utility>

#include "Tasks/ThreadId.h"

namespace Engine {

namespace {
// Lines written by a log listener are recorded but not raised again, so a listener that logs (or
// throws, which logs) cannot loop.
thread_local int t_raising = 0;
}  // namespace

Console::Console(std::thread::id mainThread, bool echo) : mainThread_(mainThread), echo_(echo) {}

std::vector<ConsoleLine> Console::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<ConsoleLine> Console::Lines(LogType kind) const {
    std::lock_guard lock(mutex_);
    std::vector<ConsoleLine> out;
    for (const auto& line : lines_) {
        if (line.kind == kind) out.push_back(line);
    }
    return out;
}

std::size_t Console::Size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::size_t Console::Count(LogType kind) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.kind == kind ? 1 : 0;
    return n;
}

void Console::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool Console::Contains(LogType kind, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.kind == kind && line.text == text) return true;
    }
    return false;
}

bool Console::ContainsText(LogType kind, std::string_view fragment) const {
    return Find(kind, fragment).has_value();
}

// Returns the first match in stored order; an empty fragment matches the first line of that kind.
std::optional<ConsoleLine> Console::Find(LogType kind, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.kind == kind && line.text.find(fragment) != std::string::npos) return line;
    }
    return std::nullopt;
}

void Console::Write(LogType kind, std::string text, std::string stackTrace) {
    // Frame and thread are stamped before the lock is taken, so with several writers the stored
    // order is the order of locking.
    ConsoleLine line{kind, std::move(text), std::move(stackTrace), frame_.load(std::memory_order_relaxed),
                     Tasks::ManagedThreadId()};
    if (echo_.load(std::memory_order_relaxed)) {
        // Built whole and written by one call, so the parts of a line go out together.
        std::string out = std::string("[") + ToString(kind) + "] " + line.text + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
    const bool onMain = std::this_thread::get_id() == mainThread_;
    // Listeners get a copy of the line (the stored one may move once the lock is released); with
    // none listening nothing is copied.
    const bool raise =
        t_raising == 0 && (threadedEvent_.HasListeners() || (onMain && mainEvent_.HasListeners()));
    std::string condition;
    std::string stack;
    if (raise) {
        condition = line.text;
        stack = line.stackTrace;
    }
    {
        // The lock covers just the push. Listeners run after it is released and may therefore call
        // back into the console.
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    if (!raise) return;
    // The count is per thread: a listener busy on one thread does not silence lines written on
    // another.
    ++t_raising;
    threadedEvent_.Invoke(condition, stack, kind);
    if (onMain) mainEvent_.Invoke(condition, stack, kind);
    --t_raising;
}

}  // namespace Engine
