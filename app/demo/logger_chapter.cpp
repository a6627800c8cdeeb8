/*
 * Exercises the developer logger in four steps and prints what each one left behind. It first
 * counts the framework's lines in the system log, then sends a burst through an asynchronous
 * logger, delivers a command from another thread, and finally fills and searches the log cache.
 * The order matters for the first count, which is taken before the later steps add lines of their
 * own. Two steps use threads, and both join them before reading any result.
 */
#include "logger_chapter.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Debug.h"
#include "Foundation/IO/AsyncDispatcher.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "Foundation/IO/VirtualConsoleAdapter.h"
#include "Platform/Native/LoggerLibrary.h"
#include "Platform/Native/RuntimeLibrary.h"
#include "Vantor/Box/LogCache.h"
#include "Vantor/Box/LogLevelExtension.h"

namespace {

using namespace Foundation::IO;
using Platform::Native::LoggerLibrary;
using Platform::Native::LoggerLine;

// Counts the lines whose tag starts with "EngineLog[" and keeps the first as a sample. The rfind
// with position 0 tests the prefix only, so the same text further inside a tag does not count. The
// sample points into the local list and is valid only within this function.
void FrameworkLines() {
    const auto lines = LoggerLibrary::Lines();
    std::size_t framework = 0;
    const LoggerLine* sample = nullptr;
    for (const auto& line : lines) {
        if (line.tag.rfind("EngineLog[", 0) != 0) continue;
        ++framework;
        if (sample == nullptr) sample = &line;
    }
    std::printf("   %zu framework lines reached the system log (outbox/logger.jsonl)\n", framework);
    if (sample != nullptr)
        std::printf("   first: priority %d, tag %s, \"%s\"\n", sample->priority, sample->tag.c_str(), sample->message.c_str());
}

// Measures the burst as the growth of the system log: two writers with 200 lines each should add
// 400. The difference covers every line added meanwhile, whichever logger wrote it.
void AsyncBurst() {
    const std::size_t before = LoggerLibrary::Lines().size();
    LoggerLibrary::SetEcho(false);  // the burst goes to the outbox, not the screen
    auto logger = Log::Builder([] {
                      return LogAdapters{std::make_shared<LogCatAdapter2>("Demo", "/")};
                  })->SetAsyncLogMode(true).BuildLogger();
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&logger, w] {
            // The placeholder {1,3} right-aligns the line number in three columns, so 7 is padded
            // with two spaces and 150 with none.
            for (int i = 0; i < 200; ++i) logger->D("Burst", "writer {0} line {1,3}", w, i);
        });
    }
    // The writers hold the logger by reference, so they must end before it goes out of scope.
    // Joining first also means the whole burst is handed over before Drain waits; the other way
    // round, late lines could be missing from the count.
    for (auto& writer : writers) writer.join();
    AsyncDispatcher::Default().Drain();
    // Changed only after Drain, so that lines still being written by the dispatcher do not reach
    // the screen.
    LoggerLibrary::SetEcho(std::nullopt);
    std::printf("   an asynchronous printer took %zu lines from two threads on its Logger-Thread\n",
                LoggerLibrary::Lines().size() - before);
}

void VirtualLogCommand() {
    std::optional<int> answer;
    std::thread native([&answer] { answer = Platform::Native::RuntimeLibrary::Deliver("-virtualLog 1"); });
    // The join makes it sound to read the answer on this thread, as the lambda writes it through a
    // reference. An answer that was never set would print as -1.
    native.join();
    std::printf("   \"-virtualLog 1\" from a native thread: answered %d (taken; opening the console panel is "
                "handed to the main thread)\n",
                answer.value_or(-1));
}

void Cache() {
    using namespace Vantor::Box;
    LogCache::Initialized();  // what the console panel does when it is first shown
    // The game's own console lines and a virtual-console logger of a tool.
    Engine::Debug::Log("[demo] shop opened");
    Engine::Debug::LogWarning("[demo] purchase slow: 1200 ms");
    Engine::Debug::LogError("[demo] purchase failed: timeout");
    auto tool = Log::Builder([] { return LogAdapters{std::make_shared<VirtualConsoleAdapter>("Tool")}; })
                    ->BuildLogger();
    tool->I("Net", "request {0} took {1} ms", "getConfigList", 87);
    tool->E("Net", "request {0} failed: timeout", "fillRecords");

    // Builds one summary text, each level's mark directly followed by its count and a space.
    std::string counts;
    for (const auto& [level, count] : LogCache::LogsCount()) {
        counts += std::string(LogLevelExtension::Mark(level)) + std::to_string(count) + " ";
    }
    std::printf("   log cache: %zu entries, bound %d; %s\n", LogCache::Count(), LogCache::MaxCacheSize(),
                counts.c_str());
    std::vector<LogEntryRef> found;
    // The pattern fits "failed: timeout", which occurs in the engine's error line and in the
    // tool's. It would fit "failure: timeout" too, but not the slow-purchase warning.
    LogCache::GetLogEntries(found, AllLevels, true, "fail(ed|ure): time", true, true);
    std::printf("   search /fail(ed|ure): time/ found %zu:\n", found.size());
    for (const auto& entry : found) {
        // Entries without a tag are shown as "(engine)".
        std::printf("     %s %s %s %s\n", entry->datetime.c_str(), std::string(LogLevelExtension::Mark(entry->level)).c_str(),
                    entry->tag.empty() ? "(engine)" : entry->tag.c_str(), entry->message.c_str());
    }
}

}  // namespace

void RunLoggerChapter() {
    FrameworkLines();
    AsyncBurst();
    VirtualLogCommand();
    Cache();
}
