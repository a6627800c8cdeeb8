/*
 * Gives the package tests a fresh engine, comparable console lines and fake packages whose
 * start-up follows a script. PackagesTest owns the engine, and StartEngine has to run before
 * console or Lines, which reach through it. Fake sits on a real package base and turns a
 * FakeConfig into behaviour: Init counts the call, logs it and then succeeds, fails or throws, at
 * once or some frames later. Tests then compare the console lines and the recorded status changes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Console.h"
#include "Engine/Debug.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark.h"
#include "Foundation/GameServices/PackageLoggerSlot.h"
#include "Foundation/GameServices/PackageModule.h"
#include "Foundation/TypeName.h"
#include "Tasks/Task.h"

namespace packages_test {

using namespace Foundation::GameServices;

// One console line as the tests compare it.
struct Line {
    Engine::LogType kind;
    std::string text;
    // Equality covers kind and text, so comparing two vectors checks the order and number of lines
    // too.
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Line.
inline void PrintTo(const Line& line, std::ostream* out) {
    *out << Engine::ToString(line.kind) << " \"" << line.text << "\"";
}

inline Line Plain(std::string text) {
    return {Engine::LogType::Log, std::move(text)};
}
inline Line Warning(std::string text) {
    return {Engine::LogType::Warning, std::move(text)};
}
inline Line Failure(std::string text) {
    return {Engine::LogType::Error, std::move(text)};
}
inline Line Thrown(std::string text) {
    return {Engine::LogType::Exception, std::move(text)};
}

// Copies the lines, so the result stays valid after the console is cleared or the engine is gone.
inline std::vector<Line> LinesOf(const Engine::Console& console) {
    std::vector<Line> lines;
    for (const auto& line : console.Lines()) lines.push_back({line.kind, line.text});
    return lines;
}

// Builds masks that have no name of their own, such as 12 for Warn with Error, or -2 for all bits
// but Debug's.
inline LogLevel Mask(int value) {
    return static_cast<LogLevel>(value);
}

// A fresh engine per test, running on a device (no editor markup) unless the test asks for the editor.
// The main thread is not installed here: the start-up's first stage does that.
class PackagesTest : public ::testing::Test {
protected:
    // Ends the engine before the members of derived fixtures are destroyed, and before folder_,
    // which holds its persistent path. A fixture that overrides this has to call it to keep that
    // order.
    void TearDown() override { engine_.reset(); }

    // engine_ is null until this has run, so engine, console and Lines may only be used
    // afterwards. The persistent path lies in the test's own temporary folder, which keeps tests
    // from seeing each other's files.
    Engine::GameEngine& StartEngine(bool editor = false, std::string identifier = "com.sorvex.demo") {
        Engine::EngineOptions options;
        options.platform = editor ? Engine::RuntimePlatform::Editor : Engine::RuntimePlatform::Android;
        options.isEditor = editor;
        options.identifier = std::move(identifier);
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        return *engine_;
    }

    Engine::GameEngine& engine() { return *engine_; }
    Engine::Console& console() { return engine_->Console(); }
    std::vector<Line> Lines() const { return LinesOf(engine_->Console()); }

    Engine::TempFolder folder_;
    std::unique_ptr<Engine::GameEngine> engine_;
};

// How a fake package's start-up goes.
enum class Plan {
    SucceedNow,    // Init sets Initialized
    FailNow,       // Init sets InitializeFailed
    Throw,         // Init throws
    SucceedLater,  // Init returns; Initialized after `frames` frames
    ThrowLater,    // Init returns; the start-up work throws after `frames` frames
};

struct FakeConfig {
    std::optional<std::string> id;
    Plan plan = Plan::SucceedNow;
    // Read by the two later plans only; 0 means that the work never waits.
    int frames = 0;
    bool autoInit = true;
    bool enable = true;
    LogLevel mask = Mask(-2);
    std::optional<std::string> packageId;  // extensions only
};

// The fake's behaviour, over any package base. Init writes "<Type>.Init" so the tests see it run.
template <class Base>
class Fake : public Base {
    // True for a base that is neither of the two plain ones. Such a base answers AutoInit, Enable
    // and Logger itself, and autoInit, enable and mask in the config then have no effect, while id
    // still counts.
    static constexpr bool kOwnSettings =
        !std::is_same_v<Base, PackageModule> && !std::is_same_v<Base, Benchmark::PackageExtension>;

public:
    // config_ is declared before logger_ and so is initialised first, which lets the logger read
    // its mask from the stored config.
    explicit Fake(FakeConfig config = {}) : config_(std::move(config)), logger_(config_.mask) {}

    std::optional<std::string> Id() const override { return config_.id; }
    bool AutoInit() const override {
        // For the two plain bases this call is discarded at compile time, so they need no
        // implementation of their own to fall back on.
        if constexpr (kOwnSettings) return Base::AutoInit();
        return config_.autoInit;
    }
    bool Enable() const override {
        if constexpr (kOwnSettings) return Base::Enable();
        return config_.enable;
    }
    ILogger* Logger() const override {
        if constexpr (kOwnSettings) return Base::Logger();
        return logger_.Get(*this);
    }

    int initCalls = 0;
    std::vector<Status> changes;

    using Base::SetStatus;

protected:
    void Init() override {
        // Counted and logged before the plan is looked at, so a start-up that throws still shows
        // that Init was reached.
        ++initCalls;
        Engine::Debug::Log(Foundation::TypeNameOf(*this) + ".Init");
        switch (config_.plan) {
            case Plan::SucceedNow:
                this->SetStatus(Status::Initialized);
                break;
            case Plan::FailNow:
                this->SetStatus(Status::InitializeFailed);
                break;
            case Plan::Throw:
                // Leaves Init without setting a status, so the caller has to deal with the
                // exception.
                throw std::runtime_error(Foundation::TypeNameOf(*this) + " broke");
            case Plan::SucceedLater:
            case Plan::ThrowLater:
                // Tasks start at once, so with frames at 0 Later has already run to its end,
                // status included, before RunInitAsync receives the task. An exception from Later
                // travels in the task and does not leave Init directly.
                this->RunInitAsync(Later());
                break;
        }
    }
    void OnStatusChanged(Status status) override { changes.push_back(status); }

    const FakeConfig config_;

private:
    // Uses the members after each wait, so the package must outlive its start-up. With frames at 2
    // it waits twice and then reports or throws.
    Tasks::Task<> Later() {
        for (int i = 0; i < config_.frames; ++i) {
            auto nextFrame = Async::Dispatcher::CoroutineExtensions::GetAwaiter(Engine::NextFrame{});
            co_await nextFrame;
        }
        if (config_.plan == Plan::ThrowLater)
            throw std::runtime_error(Foundation::TypeNameOf(*this) + " broke late");
        this->SetStatus(Status::Initialized);
    }

    PackageLoggerSlot logger_;
};

template <class Base>
class FakeExtensionOf : public Fake<Base> {
public:
    using Fake<Base>::Fake;
    // Overrides a method that the base must declare, so this template fits extension bases only.
    // this-> is needed because config_ sits in a base that depends on the template parameter.
    std::optional<std::string> PackageId() const override { return this->config_.packageId; }
};

using FakeModule = Fake<PackageModule>;
using FakeExtension = FakeExtensionOf<Benchmark::PackageExtension>;

// Log lines name packages by type, so each fake is a type of its own.
#define PACKAGES_TEST_MODULE(Name)         \
    class Name final : public FakeModule { \
    public:                                \
        using FakeModule::FakeModule;      \
    }
// The use supplies the closing semicolon. Constructors are inherited, so each class can be built
// from a FakeConfig or from nothing.
#define PACKAGES_TEST_EXTENSION(Name)         \
    class Name final : public FakeExtension { \
    public:                                   \
        using FakeExtension::FakeExtension;   \
    }

}  // namespace packages_test
