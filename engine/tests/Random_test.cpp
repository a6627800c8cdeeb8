/*
 * Draws integers from the engine's shared random source and checks their bounds, the replay after
 * a reseed and the queue of scripted values that is served first.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "Engine/Random.h"

namespace EngineTests {

using RandomTest = EngineTest;

TEST_F(RandomTest, RangeStaysBelowMaxAndReplaysFromASeed) {
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int r = Engine::Random::Range(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 6);
        seen.insert(r);
        first.push_back(r);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(Engine::Random::Range(7, 7), 7);
    EXPECT_EQ(Engine::Random::Range(-5, -4), -5);
    const int wide = Engine::Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);

    // Replays the loop's draws because they were the first after the engine started; a draw placed
    // before the loop would shift them all.
    Engine::Random::InitState(Engine::Random::DefaultSeed);
    for (int expected : first) ASSERT_EQ(Engine::Random::Range(3, 6), expected);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstAndAnEngineEndForgetsThem) {
    Engine::Random::Script({9, 1});
    // A scripted value comes back as it is, even outside the asked range.
    EXPECT_EQ(Engine::Random::Range(0, 2), 9);
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 1u);
    Restart();
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
}

}  // namespace EngineTests
