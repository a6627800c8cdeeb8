/*
 * Supplies the logging tests with a fixture and two test doubles: an engine built for each test,
 * an adapter that stores the lines it receives, and a stack source with fixed frames. A printer
 * hands lines to the recorder, whose flags tell it whether to gather stacks or thread data, and
 * the test reads copies back. The recorder guards its list with a mutex because lines may arrive
 * from another thread.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/IO/ILogAdapter.h"
#include "Foundation/IO/IStackCapture.h"

// A fresh engine per test (an Android phone, not the editor) with the main thread installed; its end
// resets the logger, the log cache and the native writer.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        // Runs after the engine exists and on the thread that runs the test, which thereby becomes
        // the main thread.
        Foundation::GameServices::MainThreadSyncContext::Install();
    }
    void TearDown() override { engine_.reset(); }

    Engine::GameEngine& engine() { return *engine_; }

    // Declared before the engine, so it is destroyed after it and the persistent path stays valid
    // for the engine's whole life.
    Engine::TempFolder folder_;
    std::unique_ptr<Engine::GameEngine> engine_;
};

// One line as an adapter received it.
struct SeenLine {
    int priority = 0;
    std::string tag;
    std::string message;
    bool hadStack = false;
    bool hadThread = false;
    std::thread::id thread;
    // Leaves out the stack and thread fields, so an expected line can be written with just
    // priority, tag and message.
    friend bool operator==(const SeenLine& a, const SeenLine& b) {
        return a.priority == b.priority && a.tag == b.tag && a.message == b.message;
    }
};

// Records what it gets; asks for stacks or threads when told to; throws on a chosen message.
class RecordingAdapter final : public Foundation::IO::ILogAdapter {
public:
    explicit RecordingAdapter(bool wantsStack = false, bool wantsThread = false, std::string throwOn = {})
        : wantsStack_(wantsStack), wantsThread_(wantsThread), throwOn_(std::move(throwOn)) {}

    // Accepts everything, so a line missing from the recorder was stopped by the printer.
    bool IsLoggable(int, std::string_view) const override { return true; }
    void Log(int priority, std::string_view tag, std::string_view message,
             const std::shared_ptr<const Foundation::IO::StackTrace>& stack,
             const Foundation::IO::ThreadInfo* thread) override {
        // Thrown before the line is stored, so a failing message leaves no record. The empty check
        // keeps the default from matching empty messages.
        if (!throwOn_.empty() && message == throwOn_) throw std::runtime_error("sink failed");
        std::lock_guard lock(mutex_);
        // The views are copied, as their text need not outlive the call. The thread id is that of
        // the delivering thread, which may not be the one that logged.
        lines_.push_back({priority, std::string(tag), std::string(message), stack != nullptr, thread != nullptr,
                          std::this_thread::get_id()});
    }
    bool StacktraceRequired() const override { return wantsStack_; }
    bool ThreadInfoRequired() const override { return wantsThread_; }
    std::string FormatTag(std::string_view tag) const override { return std::string(tag); }

    std::vector<SeenLine> Lines() const {
        // Returns a copy made under the lock, so the caller can walk it while new lines arrive.
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    bool wantsStack_;
    bool wantsThread_;
    std::string throwOn_;
    mutable std::mutex mutex_;
    std::vector<SeenLine> lines_;
};

// Hands out the same scripted frames on every capture.
class ScriptedStackCapture final : public Foundation::IO::IStackCapture {
public:
    explicit ScriptedStackCapture(std::vector<Foundation::IO::StackFrame> frames) : frames_(std::move(frames)) {}
    std::shared_ptr<const Foundation::IO::StackTrace> Capture(bool withFileInfo) override {
        // Works on a copy, so removing file names and lines here leaves the script whole for a
        // later capture that wants them.
        std::vector<Foundation::IO::StackFrame> frames = frames_;
        if (!withFileInfo) {
            for (auto& frame : frames) {
                frame.fileName.clear();
                frame.line = 0;
            }
        }
        ++captures;
        return std::make_shared<const Foundation::IO::StackTrace>(std::move(frames));
    }
    int captures = 0;

private:
    std::vector<Foundation::IO::StackFrame> frames_;
};
