#include "Sorvex/Core/Utils/TimeUtil.h"

#include <gtest/gtest.h>

#include "Engine/Clock.h"
#include "Engine/GameEngine.h"

using Sorvex::Core::Utils::TimeUtil;

namespace {

constexpr std::int64_t Ms = Engine::Clock::TicksPerMillisecond;
constexpr std::int64_t Even = 1'704'067'200'000;  // 2024-01-01 00:00:00 UTC in ms

TEST(TimeUtil, RoundsToTheNearestMillisecondAndHalvesToEven) {
    const struct {
        std::int64_t ticks;
        std::int64_t ms;
    } cases[] = {
        {0, 0},
        {Even * Ms + 6000, Even + 1},        // 0.6 ms rounds up
        {Even * Ms + 4999, Even},            // just under a half rounds down
        {Even * Ms + 5000, Even},            // a half goes to the even neighbour...
        {(Even + 1) * Ms + 5000, Even + 2},  // ...from an odd one too
        {(Even + 1) * Ms + 5001, Even + 2},
        {-5000, 0},    // before 1970: -0.5 -> 0
        {-15000, -2},  // -1.5 -> -2
        {-6000, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::MillisecondsFromTicks(c.ticks), c.ms) << c.ticks;
    }
}

TEST(TimeUtil, ReadsTheEngineWallClock) {
    Engine::EngineOptions options;
    options.startUtcTicks = Even * Ms + 6000;
    Engine::GameEngine engine(options);
    EXPECT_EQ(TimeUtil::TimeMilliseconds(), Even + 1);
    engine.AdvanceWallClock(9000);  // 1.5 ms past the start: a half, odd neighbour below
    EXPECT_EQ(TimeUtil::TimeMilliseconds(), Even + 2);
    engine.Step(0.25);
    EXPECT_EQ(TimeUtil::TimeMilliseconds(), Even + 252);
}

}  // namespace
