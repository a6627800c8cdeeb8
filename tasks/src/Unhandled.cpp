/*
 * Holds the process-wide sink for escaped exceptions and falls back to stderr without one. Setting
 * and reporting share a mutex that guards only the pointer.
 */
#include "Tasks/Unhandled.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Tasks {

namespace {
std::mutex g_sinkMutex;
std::shared_ptr<const UnhandledSink> g_sink;
}  // namespace

void SetUnhandledSink(UnhandledSink sink) {
    // An empty function becomes a null pointer, which restores the stderr output.
    auto next = sink ? std::make_shared<const UnhandledSink>(std::move(sink)) : nullptr;
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(next);
}

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

void ReportUnhandled(std::exception_ptr error) noexcept {
    if (!error) return;
    std::shared_ptr<const UnhandledSink> sink;
    {
        std::lock_guard lock(g_sinkMutex);
        // The copy keeps the sink alive if it is replaced meanwhile, and calling it unlocked lets
        // it call SetUnhandledSink.
        sink = g_sink;
    }
    // The try covers the sink as well, because this function is noexcept and an escaping exception
    // would terminate.
    try {
        if (sink) {
            (*sink)(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled exception of unknown type\n");
    }
}

}  // namespace Tasks
