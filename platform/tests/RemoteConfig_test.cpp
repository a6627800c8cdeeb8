/*
 * Tests remote config from fetch to activation: a script decides how a fetch ends, server values
 * are what it brings back, and activation makes them visible to GetValue. Values already activated
 * win over defaults, and a key found in neither gives a static value. Fetch, activation and
 * defaults are tasks that need engine frames to complete, so the helpers step until they end.
 * Later tests cover the fetch cache, loading server values from a JSON file and the record of
 * calls in the outbox.
 */
#include "Platform/Firebase/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "Engine/Clock.h"
#include "Engine/GameEngine.h"
#include "Engine/Time.h"
#include "Platform/Common/Outbox.h"
#include "PlatformTest.h"

using namespace Platform::Firebase;
using namespace std::chrono_literals;

namespace {

// A tick is 100 nanoseconds, so 10,000,000 ticks make 1,000,000,000 nanoseconds, or one second.
// Zero maps to the clock's epoch, which the tests use as "no time set". The cast rounds down to
// the resolution of the system clock where that is coarser.
std::chrono::system_clock::time_point Utc(std::int64_t ticks) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ticks * 100)));
}

class RemoteConfigTest : public PlatformTest {
protected:
    // Bound when the fixture object is built, which is before SetUp creates the engine, so
    // DefaultInstance has to work without one.
    RemoteConfig& config = RemoteConfig::DefaultInstance();

    // Steps until the fetch has ended; returns how it ended.
    Tasks::TaskStatus FetchAndSettle(std::chrono::nanoseconds cache = 0ns) {
        // The default cache time of zero makes the fetch go to the server values every time. The
        // status is returned and Result is not called, so cancelled and faulted fetches can be
        // compared like the others. After 20 frames without an end, the check fails.
        auto fetch = config.FetchAsync(cache);
        EXPECT_TRUE(engine().StepUntil([&] { return fetch.IsCompleted(); }, 20));
        return fetch.Status();
    }
    // Gives true when newly fetched values became active and false when there was nothing new.
    bool Activate() {
        auto activate = config.ActivateAsync();
        EXPECT_TRUE(engine().StepUntil([&] { return activate.IsCompleted(); }, 20));
        return activate.Result();
    }
};

// Keeps the end of the task apart from the outcome of the fetch: a throttled fetch runs to
// completion as a task, yet the info reports a failure.
struct OutcomeCase {
    FetchOutcome outcome;
    Tasks::TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
    bool valuesFetched;
};

TEST_F(RemoteConfigTest, EachScriptedOutcomeEndsTheTaskAndSetsTheInfo) {
    const OutcomeCase cases[] = {
        {FetchOutcome::Success, Tasks::TaskStatus::RanToCompletion, LastFetchStatus::Success,
         FetchFailureReason::Unknown, true},
        {FetchOutcome::Throttled, Tasks::TaskStatus::RanToCompletion, LastFetchStatus::Failure,
         FetchFailureReason::Throttled, false},
        {FetchOutcome::Failed, Tasks::TaskStatus::RanToCompletion, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {FetchOutcome::Invalid, Tasks::TaskStatus::RanToCompletion, LastFetchStatus::Failure,
         FetchFailureReason::Invalid, false},
        {FetchOutcome::Pending, Tasks::TaskStatus::RanToCompletion, LastFetchStatus::Pending,
         FetchFailureReason::Unknown, false},
        {FetchOutcome::Cancelled, Tasks::TaskStatus::Canceled, LastFetchStatus::Failure,
         FetchFailureReason::Unknown, false},
        {FetchOutcome::Faulted, Tasks::TaskStatus::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(ToString(c.outcome));
        // All cases share one instance. Without the reset, the greeting fetched in the Success
        // case would still be there when the later cases expect a static value.
        config.Reset();
        config.SetServerValues({{"greeting", "hello"}});
        config.ScriptFetch({c.outcome, 1});

        const Tasks::TaskStatus ended = FetchAndSettle();
        // Read before any further step, because the times below are compared exactly with the
        // moment the fetch ended.
        const std::int64_t now = Engine::Clock::UtcNowTicks();
        EXPECT_EQ(ended, c.task);
        const ConfigInfo info = config.Info();
        EXPECT_EQ(info.LastFetchStatus, c.status);
        EXPECT_EQ(info.LastFetchFailureReason, c.reason);
        // A fetch that brought no values leaves the time at zero, even if its task ran to
        // completion.
        EXPECT_EQ(info.FetchTime, c.valuesFetched ? Utc(now) : Utc(0));
        // Throttling lasts one hour from the end of the fetch: 3600 seconds times the ticks per
        // second. Other outcomes leave this at zero.
        EXPECT_EQ(info.ThrottledEndTime, c.outcome == FetchOutcome::Throttled
                                             ? Utc(now + 3600 * Engine::Clock::TicksPerSecond)
                                             : Utc(0));

        EXPECT_EQ(Activate(), c.valuesFetched);
        EXPECT_EQ(config.GetValue("greeting").Source,
                  c.valuesFetched ? ValueSource::RemoteValue : ValueSource::StaticValue);
    }
}

TEST_F(RemoteConfigTest, ASlowFetchCompletesOnTheMainThreadAtItsFrame) {
    config.ScriptFetch({FetchOutcome::Success, 4});
    const int start = Engine::Time::frameCount();
    std::optional<int> resumedAt;
    bool onMain = false;
    // The lambda captures nothing and takes its state as parameters. A coroutine keeps its
    // parameters while suspended but not the closure object, and this closure is a temporary that
    // is gone once the statement ends, so captures would dangle when the fetch completes.
    [](Tasks::Task<> fetch, std::optional<int>& at, bool& main) -> Tasks::FireAndForget {
        co_await fetch;
        at = Engine::Time::frameCount();
        main = Engine::GameEngine::Get().IsMainThread();
    }(config.FetchAsync(12h), resumedAt, onMain);

    Step(3);
    // The fetch is due after four frames, so three steps must not resume the awaiter.
    EXPECT_FALSE(resumedAt.has_value());
    Step();
    EXPECT_EQ(resumedAt, start + 4);
    EXPECT_TRUE(onMain);
    const auto fetches = config.Journal().Entries("FetchAsync");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].args["cacheExpirationMs"], 12 * 3600 * 1000);
    // The entry carries the frame of the call, not the frame four steps later when the fetch
    // completed.
    EXPECT_EQ(fetches[0].frame, start);
}

TEST_F(RemoteConfigTest, ValuesComeFromActivatedFetchesThenDefaultsThenNothing) {
    auto defaults = config.SetDefaultsAsync({{"text", std::string("local")},
                                             {"count", std::int64_t{42}},
                                             {"ratio", 0.5},
                                             {"flag", true},
                                             {"shared", std::string("default")}});
    EXPECT_EQ(config.GetValue("text").Source, ValueSource::StaticValue) << "defaults land with the task";
    Step();
    ASSERT_TRUE(defaults.IsCompletedSuccessfully());
    // Typed defaults are read back as text: the integer 42 as "42", 0.5 as "0.5" and true as
    // "true".
    EXPECT_EQ(config.GetValue("count").StringValue(), "42");
    EXPECT_EQ(config.GetValue("ratio").StringValue(), "0.5");
    EXPECT_EQ(config.GetValue("flag").StringValue(), "true");

    // "shared" is also a default, to show which source wins, and "rules" is an object, to show
    // that structured values come back as compact JSON text.
    config.SetServerValues({{"shared", "remote"}, {"rules", {{"min", 3}}}});
    FetchAndSettle();
    EXPECT_EQ(config.GetValue("shared").StringValue(), "default") << "fetched values wait for activation";
    EXPECT_TRUE(Activate());
    // The first activation used up the fetched values, so repeating it without a new fetch reports
    // false.
    EXPECT_FALSE(Activate()) << "nothing new to activate";

    EXPECT_EQ(config.GetValue("shared"), ConfigValue::FromText(ValueSource::RemoteValue, "remote"));
    EXPECT_EQ(config.GetValue("rules").StringValue(), R"({"min":3})");
    EXPECT_EQ(config.GetValue("text"), ConfigValue::FromText(ValueSource::DefaultValue, "local"));
    // A key that is neither fetched nor a default equals a default-constructed value, so no
    // exception is needed for it.
    EXPECT_EQ(config.GetValue("absent"), ConfigValue{});

    const auto all = config.AllValues();
    // Five defaults plus two remote keys, with "shared" in both and counted once: 5 + 2 - 1 = 6.
    EXPECT_EQ(all.size(), 6u);
    EXPECT_EQ(all.at("shared").Source, ValueSource::RemoteValue);
    EXPECT_EQ(all.at("flag").Source, ValueSource::DefaultValue);
}

TEST_F(RemoteConfigTest, AFreshCacheServesTheOldValues) {
    config.SetServerValues({{"version", "1"}});
    FetchAndSettle(1h);
    Activate();
    const ConfigInfo first = config.Info();

    config.SetServerValues({{"version", "2"}});
    // Moves the clock ten minutes ahead. That is inside the one-hour cache time, so the next fetch
    // must not pick up version 2.
    engine().AdvanceWallClock(10 * 60 * Engine::Clock::TicksPerSecond);
    FetchAndSettle(1h);
    EXPECT_FALSE(Activate()) << "served from the cache: nothing was fetched";
    EXPECT_EQ(config.GetValue("version").StringValue(), "1");
    // Serving from the cache leaves the fetch time alone; otherwise each cached fetch would push
    // the expiry further away.
    EXPECT_EQ(config.Info().FetchTime, first.FetchTime);

    // A cache time of zero treats the stored values as expired, so version 2 arrives although the
    // hour is not over.
    FetchAndSettle(0ns);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config.GetValue("version").StringValue(), "2");
    // Index 1 is the second of the three fetches, the one answered from the cache.
    EXPECT_EQ(config.Journal().Entries("FetchCompleted")[1].args["fromCache"], true);
}

TEST_F(RemoteConfigTest, ServerValuesReadFromAJsonDocument) {
    const auto file = folder_.path() / "remote_config.json";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(file) << R"({"text": "a b", "number": 1.25, "flag": false, "list": [1, 2], "empty": null})";
    ASSERT_TRUE(config.LoadServerValues(file));
    // Strings are stored without quotes and other values as their compact JSON text, so the list
    // becomes "[1,2]". A null keeps its key with empty text.
    EXPECT_EQ(config.ServerValues(),
              (std::map<std::string, std::string>{
                  {"text", "a b"}, {"number", "1.25"}, {"flag", "false"}, {"list", "[1,2]"}, {"empty", ""}}));

    std::ofstream(file, std::ios::trunc) << "[1, 2]";
    // A root that is not an object and a file that does not exist are both refused with false.
    // Each logs one error, which gives the count of 2.
    EXPECT_FALSE(config.LoadServerValues(file));
    EXPECT_FALSE(config.LoadServerValues(folder_.path() / "missing.json"));
    EXPECT_EQ(engine().Console().Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(config.ServerValues().size(), 5u) << "a bad document changes nothing";
}

TEST_F(RemoteConfigTest, TheOutboxGetsOneJsonLinePerCall) {
    const auto outbox = folder_.path() / "persistent" / "outbox";
    Platform::Outbox::Enable(outbox);
    auto defaults = config.SetDefaultsAsync({{"k", std::string("v")}});
    Step();
    ASSERT_TRUE(defaults.IsCompleted());
    config.GetValue("k");

    // The file is read while the engine is still running, so each line must have reached the disk
    // by the time its call returned.
    std::ifstream in(Platform::Outbox::FileOf(outbox, "firebase"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line)["call"]);
    // A task leaves two lines, one for the call and one for its completion. GetValue answers
    // directly and leaves one.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetDefaultsAsync", "SetDefaultsCompleted", "GetValue"}));

    engine_.reset();
    EXPECT_FALSE(Platform::Outbox::Folder().has_value()) << "an engine's end turns the outbox off";
}

}  // namespace
