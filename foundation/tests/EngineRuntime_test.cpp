#include "Runtime/EngineRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/LogType.h"
#include "EngineTest.h"
#include "Platform/Native/RuntimeLibrary.h"

using Platform::Native::RuntimeLibrary;
using Runtime::EngineRuntime;
using Runtime::Environment;

namespace {

constexpr const char* Release = "com.sorvex.game";
constexpr const char* DebugPackage = "com.sorvex.game.test";

// Remembers what it was offered and answers as told.
class RecordingReceiver final : public Runtime::ICommandLineReceiver {
public:
    explicit RecordingReceiver(bool answer = false) : answer_(answer) {}
    bool OnReceiveCmd(const std::vector<std::string>& args) override {
        std::lock_guard lock(mutex_);
        offered_.push_back(args);
        threads_.push_back(std::this_thread::get_id());
        return answer_;
    }
    std::vector<std::vector<std::string>> Offered() const {
        std::lock_guard lock(mutex_);
        return offered_;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    bool answer_;
    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> offered_;
    std::vector<std::thread::id> threads_;
};

class RuntimeTest : public EngineTest {
protected:
    std::string identifier = Release;
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions options;
        options.identifier = identifier;
        return options;
    }
    void UseIdentifier(std::string id) {
        TearDown();
        identifier = std::move(id);
        SetUp();
    }
    // (old, new) of every change.
    std::vector<std::pair<Environment, Environment>> changes;
    void WatchChanges() {
        EngineRuntime::OnChangedEvent().Subscribe(
            [this](Environment from, Environment to) { changes.emplace_back(from, to); });
    }
};

struct CommandCase {
    const char* command;
    const char* identifier;
    bool handled;
    Environment after;
    std::vector<std::vector<std::string>> offeredToReceiver;
    std::vector<std::pair<Engine::LogType, std::string>> console;
};

TEST_F(RuntimeTest, CommandTable) {
    using W = std::vector<std::vector<std::string>>;
    const std::string unrecognizedMode = "Unrecognized command [-mode].";
    const CommandCase cases[] = {
        {"  -mode \t s  ", Release, true, Environment::SandBox, {}, {}},
        {"--mode s", Release, true, Environment::SandBox, {}, {}},
        {"-mode\xE3\x80\x80s", Release, true, Environment::SandBox, {}, {}},  // ideographic space
        {"-mode x", Release, true, Environment::Production, {}, {}},
        {"-mode d", Release, true, Environment::Production, {}, {}},
        {"-mode p", DebugPackage, true, Environment::Debug, {}, {}},
        {"-mode",
         Release,
         false,
         Environment::Production,
         W{{"-mode"}},
         {{Engine::LogType::Warning, unrecognizedMode}}},
        {"-MODE s",
         Release,
         false,
         Environment::Production,
         W{{"-MODE", "s"}},
         {{Engine::LogType::Warning, "Unrecognized command [-MODE s]."}}},
        {"-mode s now",
         Release,
         false,
         Environment::Production,
         W{{"-mode", "s", "now"}},
         {{Engine::LogType::Warning, "Unrecognized command [-mode s now]."}}},
        {" \t ",
         Release,
         false,
         Environment::Production,
         W{{""}},
         {{Engine::LogType::Warning, "Unrecognized command [ \t ]."}}},
        {"", Release, false, Environment::Production, W{}, {{Engine::LogType::Log, "Command is empty."}}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.command));
        UseIdentifier(c.identifier);
        auto receiver = std::make_shared<RecordingReceiver>(false);
        EngineRuntime::InjectCommandLineReceiver(receiver);

        EXPECT_EQ(EngineRuntime::ExecuteCommand(c.command), c.handled);
        EXPECT_EQ(EngineRuntime::Current(), c.after);
        EXPECT_EQ(receiver->Offered(), c.offeredToReceiver);
        std::vector<std::pair<Engine::LogType, std::string>> lines;
        for (const auto& line : console().Lines()) lines.emplace_back(line.kind, line.text);
        EXPECT_EQ(lines, c.console);
    }
}

TEST_F(RuntimeTest, ModeSequencesOnBothKindsOfPackage) {
    using E = Environment;
    struct Sequence {
        const char* identifier;
        E start;
        std::vector<std::pair<const char*, E>> steps;  // command, environment after it
        std::vector<std::pair<E, E>> changes;
    };
    const Sequence sequences[] = {
        {Release,
         E::Production,
         {{"-mode s", E::SandBox},
          {"-mode s", E::SandBox},
          {"-mode d", E::SandBox},
          {"-mode p", E::Production}},
         {{E::Production, E::SandBox}, {E::SandBox, E::Production}}},
        {DebugPackage,
         E::Debug,
         {{"-mode p", E::Debug}, {"-mode s", E::SandBox}, {"-mode p", E::SandBox}, {"-mode d", E::Debug}},
         {{E::Debug, E::SandBox}, {E::SandBox, E::Debug}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.identifier);
        UseIdentifier(s.identifier);
        changes.clear();
        WatchChanges();
        EXPECT_EQ(EngineRuntime::Current(), s.start);
        for (const auto& [command, after] : s.steps) {
            EXPECT_TRUE(EngineRuntime::ExecuteCommand(command));
            EXPECT_EQ(EngineRuntime::Current(), after) << command;
        }
        EXPECT_EQ(changes, s.changes);
    }
}

TEST_F(RuntimeTest, DebugPackageIdentifiers) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"com.sorvex.inner", true},
        {"com.sorvex.test", true},
        {"com.DefaultCompany.game", true},
        {"com.sorvex.winner", false},  // ends with "inner", not ".inner"
        {"com.test.game", false},
        {"com.sorvex.Test", false},
    };
    for (const auto& [id, debug] : cases) {
        SCOPED_TRACE(id);
        UseIdentifier(id);
        EXPECT_EQ(EngineRuntime::IsDebugPackage(), debug);
        EXPECT_EQ(EngineRuntime::Current(), debug ? Environment::Debug : Environment::Production);
    }
}

TEST_F(RuntimeTest, ReceiversAreOfferedInOrderUntilOneTakesTheCommand) {
    auto first = std::make_shared<RecordingReceiver>(false);
    auto second = std::make_shared<RecordingReceiver>(true);
    auto third = std::make_shared<RecordingReceiver>(true);
    EngineRuntime::InjectCommandLineReceiver(first);
    EngineRuntime::InjectCommandLineReceiver(nullptr);
    EngineRuntime::InjectCommandLineReceiver(second);
    EngineRuntime::InjectCommandLineReceiver(third);

    EXPECT_TRUE(EngineRuntime::ExecuteCommand("-virtualLog  on"));
    const std::vector<std::vector<std::string>> words{{"-virtualLog", "on"}};
    EXPECT_EQ(first->Offered(), words);
    EXPECT_EQ(second->Offered(), words);
    EXPECT_TRUE(third->Offered().empty());
    EXPECT_EQ(console().Size(), 0u);
}

// Registers another receiver while a command is walking the list.
class RegisteringReceiver final : public Runtime::ICommandLineReceiver {
public:
    std::shared_ptr<RecordingReceiver> late = std::make_shared<RecordingReceiver>(true);
    bool OnReceiveCmd(const std::vector<std::string>&) override {
        EngineRuntime::InjectCommandLineReceiver(late);
        return false;
    }
};

TEST_F(RuntimeTest, ACommandWalksTheReceiversRegisteredWhenItArrived) {
    auto registering = std::make_shared<RegisteringReceiver>();
    EngineRuntime::InjectCommandLineReceiver(registering);
    EXPECT_FALSE(EngineRuntime::ExecuteCommand("hello"));
    EXPECT_TRUE(registering->late->Offered().empty());
    EXPECT_TRUE(EngineRuntime::ExecuteCommand("hello"));
    EXPECT_EQ(registering->late->Offered().size(), 1u);
}

TEST_F(RuntimeTest, CommandsFromAWorkerThroughTheNativeCallback) {
    EngineRuntime::Install();
    EngineRuntime::Install();
    EXPECT_EQ(RuntimeLibrary::SetHandlesCalls(), 1) << "installed once";
    auto receiver = std::make_shared<RecordingReceiver>(true);
    EngineRuntime::InjectCommandLineReceiver(receiver);
    std::thread::id eventThread;
    EngineRuntime::OnChangedEvent().Subscribe(
        [&](Environment, Environment) { eventThread = std::this_thread::get_id(); });

    std::optional<int> mode, custom;
    std::thread worker([&] {
        mode = RuntimeLibrary::Deliver("-mode s");
        custom = RuntimeLibrary::Deliver("/show_log");
    });
    const std::thread::id workerId = worker.get_id();
    worker.join();

    EXPECT_EQ(mode, 1);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(EngineRuntime::Current(), Environment::SandBox);
    EXPECT_EQ(eventThread, workerId);
    EXPECT_EQ(receiver->Threads(), std::vector<std::thread::id>{workerId});
}

TEST_F(RuntimeTest, RacingSwitchesRaiseOneEventPerRealChange) {
    EngineRuntime::Install();
    std::mutex mutex;
    int toSandbox = 0, toProduction = 0;
    EngineRuntime::OnChangedEvent().Subscribe([&](Environment from, Environment to) {
        EXPECT_NE(from, to);
        std::lock_guard lock(mutex);
        (to == Environment::SandBox ? toSandbox : toProduction) += 1;
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 200; ++i) RuntimeLibrary::Deliver((i + w) % 2 == 0 ? "-mode s" : "-mode p");
        });
    }
    for (auto& worker : workers) worker.join();
    const int finalSandbox = EngineRuntime::Current() == Environment::SandBox ? 1 : 0;
    EXPECT_EQ(toSandbox - toProduction, finalSandbox);
}

class ThrowingReceiver final : public Runtime::ICommandLineReceiver {
public:
    bool OnReceiveCmd(const std::vector<std::string>&) override {
        throw std::runtime_error("receiver broke");
    }
};

TEST_F(RuntimeTest, AReceiverErrorStopsAtTheNativeBoundary) {
    EngineRuntime::Install();
    EngineRuntime::InjectCommandLineReceiver(std::make_shared<ThrowingReceiver>());
    EXPECT_THROW(EngineRuntime::ExecuteCommand("anything"), std::runtime_error) << "callers in C++ see it";

    std::optional<int> answer;
    std::thread worker([&] { answer = RuntimeLibrary::Deliver("anything"); });
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(console().Contains(Engine::LogType::Exception, "receiver broke"));
    EXPECT_EQ(EngineRuntime::InvokeCmd(nullptr), 0);
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "Command is empty."));
}

TEST(EngineRuntimeReset, AnEngineEndForgetsEverything) {
    {
        Engine::EngineOptions options;
        options.identifier = Release;
        Engine::GameEngine engine(options);
        EngineRuntime::Install();
        EngineRuntime::InjectCommandLineReceiver(std::make_shared<RecordingReceiver>(true));
        EngineRuntime::OnChangedEvent().Subscribe([](Environment, Environment) {});
        EXPECT_TRUE(EngineRuntime::ExecuteCommand("-mode s"));
    }
    EXPECT_FALSE(RuntimeLibrary::HasHandler());
    Engine::EngineOptions options;
    options.identifier = Release;
    Engine::GameEngine engine(options);
    EXPECT_FALSE(EngineRuntime::IsInstalled());
    EXPECT_EQ(EngineRuntime::Current(), Environment::Production);
    EXPECT_FALSE(EngineRuntime::OnChangedEvent().HasSubscribers());
    EXPECT_FALSE(EngineRuntime::ExecuteCommand("custom")) << "the receiver is gone";
}

}  // namespace
