/*
 * Draws random integers from one process-wide generator behind a mutex, so calls from several
 * threads take turns. Values queued through Script come out, oldest first, before the generator is
 * asked for anything. A process reset puts back the default seed and empties that queue.
 */
#include "Engine/Random.h"

#include <mutex>
#include <random>

#include "Engine/GameEngine.h"

namespace Engine {

namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937 generator{Random::DefaultSeed};
    std::deque<std::int32_t> script;
};

RandomState& State() {
    static RandomState* state = [] {
        auto* made = new RandomState();  // never freed: a worker may draw during process exit
        GameEngine::RegisterProcessReset([made] {
            std::lock_guard lock(made->mutex);
            made->generator.seed(Random::DefaultSeed);
            made->script.clear();
        });
        return made;
    }();
    return *state;
}

}  // namespace

// max is exclusive: Range(0, 3) gives 0, 1 or 2, and an empty or reversed range gives min. A
// scripted value is returned as queued, whatever the bounds, and leaves the generator's sequence
// where it was.
std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.script.empty()) {
        const std::int32_t value = state.script.front();
        state.script.pop_front();
        return value;
    }
    if (max <= min) return min;
    // 64-bit bounds: max - 1 - min may not fit a 32-bit integer.
    std::uniform_int_distribution<std::int64_t> distribution(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(distribution(state.generator));
}

void Random::InitState(std::uint32_t seed) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.generator.seed(seed);
}

void Random::Script(std::deque<std::int32_t> draws) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    for (std::int32_t draw : draws) state.script.push_back(draw);
}

std::size_t Random::ScriptedLeft() {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.script.size();
}

}  // namespace Engine
