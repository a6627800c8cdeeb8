#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FirebaseIdle.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/GameServices/Status.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/RemoteConfig/Service/FirebaseService.h"
#include "Tasks/ThreadId.h"

using Foundation::GameServices::LogLevel;
using Foundation::GameServices::SettingStore;
using Foundation::GameServices::Status;
using Platform::Firebase::FetchOutcome;
using Platform::Firebase::FirebaseApp;
using Platform::Firebase::FirebaseAppScript;
using Sorvex::RemoteConfig::FetchResult;
using Sorvex::RemoteConfig::RemoteSource;
using Sorvex::RemoteConfig::ValueSource;
using Sorvex::RemoteConfig::Module::RemoteConfigModule;
using Sorvex::RemoteConfig::Setting::ConfigValue;
using Sorvex::RemoteConfig::Setting::RemoteConfigSetting;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Lines() filters on this prefix and cuts it off, trailing space included. What remains begins
// with the message itself, or with "|" and a service name when a service wrote it.
constexpr const char* Tag = "[RemoteConfigModule] ";

// A device build (no editor colour markup), the module's logger open to every level, and a server
// with one key that shadows a local default and one of its own.
class RemoteConfigTest : public EngineTest {
protected:
    // The identifier comes from a member, so a test can change it and then run TearDown() and
    // SetUp() to get an engine that reports the new one.
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.identifier = identifier_;
        return options;
    }

    void SetUp() override {
        EngineTest::SetUp();
        settings_ = std::make_shared<RemoteConfigSetting>();
        settings_->LogLevel = LogLevel::All;
        // "greeting" is listed twice on purpose: wherever a lookup gives "hi" and not "hello", the
        // later entry has won.
        settings_->ConfigList = {ConfigValue::OfString("greeting", "hello"),
                                 ConfigValue::OfDouble("ratio", 0.5), ConfigValue::OfBool("flag", true),
                                 ConfigValue::OfString("greeting", "hi")};
        Rc().SetServerValues({{"greeting", "remote hi"}, {"remote_only", 42}});
    }

    // Lets the running start-up end first, so no work is left waiting on the engine that goes.
    void TearDown() override {
        // Finishing counts as reached when there is no module, when its Firebase service does not
        // exist (FirebaseEnable off), or when its fetch task has ended. The null checks come
        // first, so the predicate also works for tests that never call Start().
        engine().StepUntil(
            [&] {
                background_.RunAll();
                return FirebaseIdle() &&
                       (!module_ || module_->Firebase() == nullptr ||
                        module_->Firebase()->OnGetFetchResultAsync(RemoteSource::Firebase).IsCompleted());
            },
            60);
        // The module is released before the base class tears down, while the engine it was started
        // on is still there.
        module_.reset();
        EngineTest::TearDown();
    }

    static Platform::Firebase::RemoteConfig& Rc() {
        return Platform::Firebase::RemoteConfig::DefaultInstance();
    }

    // Registers the settings and starts a module over them; the console is cleared first.
    RemoteConfigModule& Start() {
        // Registration precedes construction because the store hands out shared objects: whoever
        // loaded settings earlier keeps the old one. Changes a test makes to settings_ before this
        // call therefore reach the module.
        SettingStore::RegisterSettings(settings_);
        module_ = std::make_shared<RemoteConfigModule>();
        // Clearing sits after registration, which may log a line of its own, and before InitAPI(),
        // so the start-up lines are all kept.
        console().Clear();
        module_->InitAPI();
        return *module_;
    }

    // Steps until the task is done (running background work in between).
    template <class T>
    void Finish(const Tasks::Task<T>& task) {
        // On a timeout ASSERT_TRUE leaves only this helper, not the calling test, whose next
        // statements still run. It also requires the helper to return void.
        ASSERT_TRUE(engine().StepUntil(
            [&] {
                background_.RunAll();
                return task.IsCompleted();
            },
            60));
    }

    // The module's lines, without the tag.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Lines of other loggers are skipped, so tests that look for an exception or check a log
        // type ask the console directly.
        for (const auto& line : engine_->Console().Lines()) {
            if (line.text.starts_with(Tag)) lines.push_back(line.text.substr(std::string(Tag).size()));
        }
        return lines;
    }

    std::string identifier_ = "com.sorvex.demo";
    std::shared_ptr<RemoteConfigSetting> settings_;
    std::shared_ptr<RemoteConfigModule> module_;
};

// One expected answer of GetValue(): where the value came from and its text. Source None goes with
// an empty text.
struct Value {
    const char* key;
    ValueSource source;
    const char* text;
};

// One row pairs what Firebase is scripted to do (app, outcome) with what the module must then
// report (result, lines, values).
struct FetchCase {
    const char* name;
    FirebaseAppScript app;
    FetchOutcome outcome;
    FetchResult result;
    std::vector<std::string> fetchLines;  // after "Fetching data..." (or all service lines when not ready)
    std::vector<Value> values;
};

// The last entry is the module's own success. It comes before the Firebase service reports
// anything about its outcome, since the module does not wait for Firebase.
const std::vector<std::string> kStartLines = {
    "Initializing....",
    "|FirebaseService:Initializing....",
    "Register Firebase",
    "Initialize success.",
};

// What Firebase still answers when the fetch brought nothing: the defaults were stored beforehand,
// so "greeting" is "hi" from the local list, while "remote_only" exists only on the server and
// stays None.
const std::vector<Value> kLocalValues = {
    {"greeting", ValueSource::Local, "hi"},
    {"ratio", ValueSource::Local, "0.5"},
    {"remote_only", ValueSource::None, ""},
    {"missing", ValueSource::None, ""},
};

// "Fetch completed successfully!" only means that the fetch task ended without cancellation or
// fault; the outcome is looked at afterwards. That is why the throttled, failed, invalid and
// pending rows have this line and still end in Failure. In the success row the values are listed
// by key (flag, greeting, ratio, remote_only), not in ConfigList order.
TEST_F(RemoteConfigTest, FetchOutcomesGiveTheirLinesResultAndValueSources) {
    const std::vector<FetchCase> cases = {
        {"success",
         FirebaseAppScript::Available(),
         FetchOutcome::Success,
         FetchResult::Success,
         {"|FirebaseService:Fetch completed successfully!",
          "|FirebaseService:Remote data loaded and ready (last fetch time 01/01/2024 00:00:00).",
          "|FirebaseService:[DefaultValue]flag:true", "|FirebaseService:[RemoteValue]greeting:remote hi",
          "|FirebaseService:[DefaultValue]ratio:0.5", "|FirebaseService:[RemoteValue]remote_only:42"},
         {{"greeting", ValueSource::Remote, "remote hi"},
          {"ratio", ValueSource::Local, "0.5"},
          {"remote_only", ValueSource::Remote, "42"},
          {"missing", ValueSource::None, ""}}},
        {"throttled",
         FirebaseAppScript::Available(),
         FetchOutcome::Throttled,
         FetchResult::Failure,
         {"|FirebaseService:Fetch completed successfully!",
          "|FirebaseService:Fetch throttled until 01/01/2024 01:00:00"},
         kLocalValues},
        {"failed",
         FirebaseAppScript::Available(),
         FetchOutcome::Failed,
         FetchResult::Failure,
         {"|FirebaseService:Fetch completed successfully!",
          "|FirebaseService:Fetch failed for unknown reason"},
         kLocalValues},
        {"invalid",
         FirebaseAppScript::Available(),
         FetchOutcome::Invalid,
         FetchResult::Failure,
         {"|FirebaseService:Fetch completed successfully!"},
         kLocalValues},
        {"pending",
         FirebaseAppScript::Available(),
         FetchOutcome::Pending,
         FetchResult::Failure,
         {"|FirebaseService:Fetch completed successfully!",
          "|FirebaseService:Latest Fetch call still pending."},
         kLocalValues},
        {"cancelled",
         FirebaseAppScript::Available(),
         FetchOutcome::Cancelled,
         FetchResult::Failure,
         {"|FirebaseService:Fetch canceled."},
         kLocalValues},
        {"faulted",
         FirebaseAppScript::Available(),
         FetchOutcome::Faulted,
         FetchResult::Failure,
         {"|FirebaseService:Fetch encountered an error.", "|FirebaseService:Fetch failed for unknown reason"},
         kLocalValues},
        {"firebase not ready",
         FirebaseAppScript::Missing(),
         FetchOutcome::Success,
         FetchResult::Failure,
         {"|FirebaseService:Initialize failed."},
         {{"greeting", ValueSource::None, ""}, {"remote_only", ValueSource::None, ""}}},
    };

    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state SetUp() made for the test, or the previous row's, is ended first, then built
        // anew. Scripts are set after SetUp(), and gtest's own TearDown() closes the last row.
        TearDown();
        SetUp();
        FirebaseApp::SetScript(c.app);
        Rc().ScriptFetch({c.outcome, 2});

        RemoteConfigModule& module = Start();
        EXPECT_EQ(module.CurrentStatus(), Status::Initialized) << "the fetch goes on in the background";
        // Asked while the module is already Initialized but the fetch is not over, so the caller
        // gets a task that is still open.
        Tasks::Task<FetchResult> fetch = module.GetFetchResultAsync(RemoteSource::Firebase);
        EXPECT_FALSE(fetch.IsCompleted());
        Finish(fetch);
        EXPECT_EQ(fetch.Result(), c.result);

        // Worked example: the throttled row expects 4 start lines, 3 lines of the ready service
        // and 2 of its own, 9 in all. Without Firebase the 3 middle lines drop out, leaving 4 + 1
        // = 5.
        std::vector<std::string> expected = kStartLines;
        if (c.app.status == Platform::Firebase::DependencyStatus::Available) {
            expected.push_back("|FirebaseService:Initialize success.");
            expected.push_back("|FirebaseService:Fetching CacheExpiration 06:00:00");
            expected.push_back("|FirebaseService:Fetching data...");
        }
        expected.insert(expected.end(), c.fetchLines.begin(), c.fetchLines.end());
        EXPECT_THAT(Lines(), ElementsAreArray(expected));

        for (const Value& v : c.values) {
            const auto value = module.GetValue(v.key, RemoteSource::Firebase);
            EXPECT_EQ(value.Source(), v.source) << v.key;
            EXPECT_EQ(value.StringValue(), v.text) << v.key;
        }
        // Exactly one request for a ready app, although the module started the fetch and the test
        // asked for its result too. With the app missing, start-up ends before a request is sent.
        EXPECT_EQ(Rc().Journal().Count("FetchAsync"),
                  c.app.status == Platform::Firebase::DependencyStatus::Available ? 1u : 0u);
    }
}

TEST_F(RemoteConfigTest, StatusLinesHaveTheirLevelsAndTheFetchAsksForTheCacheExpiration) {
    FirebaseApp::SetScript(FirebaseAppScript::Missing());
    // With the app missing, the two success reports part ways: the module still logs its own
    // success as a plain Log line, while the Firebase service logs an Error and ends as
    // InitializeFailed.
    Finish(Start().GetFetchResultAsync(RemoteSource::Firebase));
    EXPECT_TRUE(
        console().Contains(Engine::LogType::Error, std::string(Tag) + "|FirebaseService:Initialize failed."));
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, std::string(Tag) + "Initialize success."));
    EXPECT_EQ(module_->Firebase()->CurrentStatus(), Status::InitializeFailed);
}

TEST_F(RemoteConfigTest, DefaultsAreSetBeforeTheFetchWithTheLaterDuplicateWinning) {
    Finish(Start().GetFetchResultAsync(RemoteSource::Firebase));
    const auto calls = Rc().Journal().Calls();
    const auto defaults = Rc().Journal().Entries("SetDefaultsAsync");
    ASSERT_EQ(defaults.size(), 1u);
    // Firebase receives the defaults as text whatever their type: true becomes "true" and 0.5
    // becomes "0.5". The two greetings collapse into one key holding "hi".
    EXPECT_EQ(defaults[0].args["defaults"],
              (nlohmann::json{{"flag", "true"}, {"greeting", "hi"}, {"ratio", "0.5"}}));
    const auto fetches = Rc().Journal().Entries("FetchAsync");
    ASSERT_EQ(fetches.size(), 1u);
    // The untouched setting is 6 hours, which is 6 * 3600 * 1000 = 21,600,000 ms.
    EXPECT_EQ(fetches[0].args["cacheExpirationMs"], 6 * 3600 * 1000);
    // Compares positions in the call order: storing the defaults has to be complete, not just
    // begun, before the fetch goes out. If the completion were absent, find would give end(),
    // which is not less than the fetch's position, so the check would fail as well.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "SetDefaultsCompleted"),
              std::find(calls.begin(), calls.end(), "FetchAsync"));
}

// Five callers, a repeated InitAPI() and a late request all share the fetch that start-up began.
// Only the last wait is stepped to its end; the others are read straight away and so must have
// ended with it.
TEST_F(RemoteConfigTest, OneFetchPerProcessWhateverCallersDo) {
    RemoteConfigModule& module = Start();
    std::vector<Tasks::Task<FetchResult>> waits;
    for (int i = 0; i < 5; ++i) waits.push_back(module.GetFetchResultAsync(RemoteSource::Firebase));
    module.InitAPI();  // already Initialized: ignored
    Finish(waits.back());
    for (const auto& wait : waits) EXPECT_EQ(wait.Result(), FetchResult::Success);
    // The extra steps give a second fetch, if one had been queued, the chance to show up in the
    // journal before the counts are taken.
    for (int i = 0; i < 10; ++i) engine().Step();
    EXPECT_EQ(module.GetFetchResultAsync(RemoteSource::Firebase).Result(), FetchResult::Success);
    EXPECT_EQ(Rc().Journal().Count("FetchAsync"), 1u);
    EXPECT_EQ(FirebaseApp::Journal().Count("CheckDependenciesAsync"), 1u);
}

// Walks through three states of one key: nothing stored (None), defaults stored ("hi"), fetched
// values active ("remote hi"). GetValue() never waits for the fetch; it reports the state of the
// moment.
TEST_F(RemoteConfigTest, GetValueAnswersAtOnceFromWhatFirebaseHoldsMeanwhile) {
    Rc().ScriptFetch({FetchOutcome::Success, 5});
    RemoteConfigModule& module = Start();
    const auto fetch = module.GetFetchResultAsync(RemoteSource::Firebase);
    EXPECT_EQ(module.GetValue("greeting", RemoteSource::Firebase).Source(), ValueSource::None);
    // Stops at the first check that finds the defaults stored. The fetch has to be still open at
    // that point, or the middle state could not be observed.
    ASSERT_TRUE(engine().StepUntil([] { return Rc().Journal().Count("SetDefaultsCompleted") == 1; }, 20));
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(module.GetValue("greeting", RemoteSource::Firebase).StringValue(), "hi");
    Finish(fetch);
    EXPECT_EQ(module.GetValue("greeting", RemoteSource::Firebase).StringValue(), "remote hi");
}

TEST_F(RemoteConfigTest, FetchEndingOnAWorkerStillCompletesOnTheMainThread) {
    // The script is read, changed in one field and set again, so its other entries keep their
    // values.
    auto script = Rc().Script();
    script.thread = Platform::DeliveryThread::Worker;
    Rc().SetScript(script);
    const int mainThread = Tasks::ManagedThreadId();
    const auto fetch = Start().GetFetchResultAsync(RemoteSource::Firebase);
    // Starts at -1 so that a callback that never ran does not pass for one that ran on the main
    // thread. The callback writes to this local by reference, so Finish() has to wait for it
    // within the test.
    int completedOn = -1;
    fetch.OnCompleted([&] { completedOn = Tasks::ManagedThreadId(); });
    Finish(fetch);
    EXPECT_EQ(fetch.Result(), FetchResult::Success);
    EXPECT_EQ(completedOn, mainThread);
    // The log is held to the same rule as the completion: even with the fetch delivered on a
    // worker, each tagged line is written from the main thread.
    for (const auto& line : console().Lines()) {
        if (line.text.starts_with(Tag)) {
            EXPECT_EQ(line.threadId, mainThread) << line.text;
        }
    }
}

// With Debug on, a local service is started ahead of Firebase and is complete when InitAPI()
// returns. It logs its entries in list order with both greetings, yet a lookup gives the later
// one.
TEST_F(RemoteConfigTest, DebugSourceServesTheLocalTable) {
    settings_->Debug = true;
    RemoteConfigModule& module = Start();
    const auto local = module.GetFetchResultAsync(RemoteSource::Debug);
    ASSERT_TRUE(local.IsCompleted()) << "the local table is ready at once";
    EXPECT_EQ(local.Result(), FetchResult::Success);

    // Taken before any engine step, so Firebase has only announced its start and none of its later
    // lines can appear here.
    EXPECT_THAT(Lines(), ElementsAreArray(std::vector<std::string>{
                             "Initializing....",
                             "|DebugService:Initializing....",
                             "Register Debug",
                             "|DebugService:[Local]greeting:hello",
                             "|DebugService:[Local]ratio:0.5",
                             "|DebugService:[Local]flag:True",
                             "|DebugService:[Local]greeting:hi",
                             "|DebugService:Initialize success.",
                             "|FirebaseService:Initializing....",
                             "Register Firebase",
                             "Initialize success.",
                         }));

    const auto greeting = module.GetValue("greeting", RemoteSource::Debug);
    EXPECT_EQ(greeting.StringValue(), "hi");
    EXPECT_EQ(greeting.Source(), ValueSource::Local);
    // The local table writes a true flag as "True", whereas the defaults handed to Firebase carry
    // "true".
    EXPECT_EQ(module.GetValue("flag", RemoteSource::Debug).StringValue(), "True");
    EXPECT_EQ(module.GetValue("ratio", RemoteSource::Debug).DoubleValue(), 0.5);
    const auto missing = module.GetValue("missing", RemoteSource::Debug);
    EXPECT_TRUE(missing.Data.empty());
    EXPECT_EQ(missing.Source(), ValueSource::None);

    // Firebase still runs beside it.
    Finish(module.GetFetchResultAsync(RemoteSource::Firebase));
    EXPECT_EQ(module.GetValue("greeting", RemoteSource::Firebase).Source(), ValueSource::Remote);
}

// The force switch redirects a request for Firebase to the Debug source, so the returned task is
// already complete and says nothing about Firebase itself.
TEST_F(RemoteConfigTest, ForceUseLocalValueAnswersEveryRequestFromTheLocalTable) {
    settings_->Debug = true;
    settings_->ForceUseLocalValue = true;
    RemoteConfigModule& module = Start();
    const auto fetch = module.GetFetchResultAsync(RemoteSource::Firebase);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.Result(), FetchResult::Success);
    // Even once Firebase holds the remote values.
    Finish(module.Firebase()->OnGetFetchResultAsync(RemoteSource::Firebase));
    // Establishes that Firebase really holds "remote hi"; only then does the "hi" below show that
    // the local table took precedence.
    ASSERT_EQ(Rc().GetValue("greeting").StringValue(), "remote hi");
    const auto greeting = module.GetValue("greeting", RemoteSource::Firebase);
    EXPECT_EQ(greeting.StringValue(), "hi");
    EXPECT_EQ(greeting.Source(), ValueSource::Local);
    // A key known only to the server stays None, with no fallback to Firebase.
    EXPECT_EQ(module.GetValue("remote_only", RemoteSource::Firebase).Source(), ValueSource::None);
}

TEST_F(RemoteConfigTest, AskingForASourceThatIsNotEnabledThrows) {
    struct Case {
        const char* name;
        bool debug, force, firebase;
        RemoteSource asked;
        const char* message;
    };
    // The middle row asks for Firebase, which is on, yet the message names Debug: forcing local
    // values swaps the source first, and the check for an enabled source is made on the result.
    const Case cases[] = {
        {"debug off", false, false, true, RemoteSource::Debug, "[RemoteSource]Debug 没有启用"},
        {"forced local without debug", false, true, true, RemoteSource::Firebase,
         "[RemoteSource]Debug 没有启用"},
        {"firebase off", true, false, false, RemoteSource::Firebase, "[RemoteSource]Firebase 没有启用"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings_->Debug = c.debug;
        settings_->ForceUseLocalValue = c.force;
        settings_->FirebaseEnable = c.firebase;
        RemoteConfigModule& module = Start();
        // Caught by hand because the message text matters as well as the type. The exception
        // leaves the call itself rather than being stored in a task.
        try {
            (void)module.GetFetchResultAsync(c.asked);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_THROW((void)module.GetValue("greeting", c.asked), std::invalid_argument);
    }
}

// Being uninitialised is reported without throwing, and it is tested before the source: Debug is
// not enabled here, yet asking for it gives an empty value. Each of the two requests logs one
// error, hence the count of 2.
TEST_F(RemoteConfigTest, BeforeInitialisationEveryRequestFailsWithTheErrorLine) {
    SettingStore::RegisterSettings(settings_);
    RemoteConfigModule module;
    console().Clear();
    const auto fetch = module.GetFetchResultAsync(RemoteSource::Firebase);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.Result(), FetchResult::Failure);
    const auto value = module.GetValue("greeting", RemoteSource::Debug);
    EXPECT_EQ(value.Source(), ValueSource::None);
    EXPECT_EQ(value.StringValue(), "");
    EXPECT_EQ(console().Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(
        console().Contains(Engine::LogType::Error, std::string(Tag) + "RemoteConfigModule 尚未初始化成功"));
}

TEST_F(RemoteConfigTest, InnerDebugBuildsWithDebugOnFetchWithoutCache) {
    identifier_ = "com.sorvex.inner";
    // The engine has to be rebuilt for the new identifier to count. SetUp() also replaces
    // settings_, so Debug is switched on only afterwards.
    TearDown();
    SetUp();
    settings_->Debug = true;
    Finish(Start().GetFetchResultAsync(RemoteSource::Firebase));
    EXPECT_THAT(Lines(), ::testing::Contains("|FirebaseService:Fetching CacheExpiration 00:00:00"));
    // The expiration setting is still 6 hours; an identifier ending in "inner" together with Debug
    // overrides it with 0.
    EXPECT_EQ(Rc().Journal().Entries("FetchAsync").at(0).args["cacheExpirationMs"], 0);
}

TEST_F(RemoteConfigTest, DefaultMaskLeavesOutTheDebugLines) {
    // In binary, -2 has every bit set except the lowest, the Debug level. The expiration and value
    // lines are written at that level and vanish, while "Fetching data..." passes.
    settings_->LogLevel = static_cast<LogLevel>(-2);
    Finish(Start().GetFetchResultAsync(RemoteSource::Firebase));
    for (const auto& line : Lines()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("CacheExpiration")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("[RemoteValue]")));
    }
    EXPECT_THAT(Lines(), ::testing::Contains("|FirebaseService:Fetching data..."));
}

// A start-up that throws after Firebase was ready ends the service failed instead of leaving every
// caller waiting for ever.
TEST_F(RemoteConfigTest, AFailingStartUpEndsFailedWithAFailureResult) {
    struct Case {
        const char* name;
        double cacheExpiration;
        const char* error;
    };
    // Both values fail when hours are turned into a time span: the first is not a number, the
    // second lies far beyond the range.
    const Case cases[] = {
        {"not a number", std::nan(""), "TimeSpan does not accept floating point Not-a-Number values."},
        {"too long", 1e300, "TimeSpan overflowed because the duration is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        settings_->CacheExpiration = c.cacheExpiration;
        RemoteConfigModule& module = Start();
        const auto fetch = module.GetFetchResultAsync(RemoteSource::Firebase);
        Finish(fetch);
        EXPECT_EQ(fetch.Result(), FetchResult::Failure);
        EXPECT_EQ(module.Firebase()->CurrentStatus(), Status::InitializeFailed);
        EXPECT_TRUE(console().Contains(Engine::LogType::Exception, c.error));
        // The failure must be the closing line, and the journal below shows that no fetch went
        // out: the exception came before the request.
        EXPECT_EQ(Lines().back(), "|FirebaseService:Initialize failed.");
        EXPECT_EQ(Rc().Journal().Count("FetchAsync"), 0u);
    }
}

TEST_F(RemoteConfigTest, TheRegistryResolvesTheModuleByItsInterface) {
    SettingStore::RegisterSettings(settings_);
    // Registering alone does not start the module; the Resolve() that follows does. module_ stays
    // empty here, since the context holds the module.
    Foundation::GameServices::GameContext::RegisterPackage(std::make_shared<RemoteConfigModule>());
    auto* remote = Sorvex::Core::S::Resolve<Sorvex::RemoteConfig::IRemoteConfig>();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->CurrentStatus(), Status::Initialized) << "resolving before start-up initialises it";
    const auto fetch = remote->GetFetchResultAsync(RemoteSource::Firebase);
    Finish(fetch);
    EXPECT_EQ(fetch.Result(), FetchResult::Success);
    EXPECT_EQ(remote->GetValue("remote_only", RemoteSource::Firebase).DoubleValue(), 42.0);
}

}  // namespace
