/*
 * Runs registered callbacks at a fixed step on top of the engine's variable frame time. A hidden
 * object that outlives scene loads passes each frame's delta to tick, which banks it in
 * milliseconds and spends it in whole steps. Callbacks, banked time and the driver share one
 * function-local state.
 */
#include "Game/UI/TimeDriver.h"

#include <mutex>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Ref.h"
#include "Engine/Time.h"
#include "Game/ProcessReset.h"

namespace Game {

namespace {

class TimeDriverBehaviour final : public Engine::MonoBehaviour {
protected:
    void Update() override { TimeDriver::tick(Engine::Time::deltaTime()); }
};

struct State {
    std::map<int, TimeDriver::Callback> callbacks;
    int nextHandle = 1;
    double pendingMs = 0;
    Engine::Ref<TimeDriverBehaviour> driver;
};

State& GetState() {
    static State state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { TimeDriver::reset(); });
    return state;
}

}  // namespace

int TimeDriver::setFixedUpdate(Callback callback) {
    State& state = GetState();
    if (!state.driver) {
        Engine::GameObject* object = Engine::GameObject::Create("[TimeDriver]");
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(object);
        state.driver = object->AddComponent<TimeDriverBehaviour>();
        state.pendingMs = 0;
    }
    // A reset leaves this counter alone, so a handle kept from before it does not match a callback
    // registered later.
    const int handle = state.nextHandle++;
    state.callbacks.emplace(handle, std::move(callback));
    return handle;
}

bool TimeDriver::clearFixedUpdate(int handle) {
    return GetState().callbacks.erase(handle) != 0;
}

std::size_t TimeDriver::count() {
    return GetState().callbacks.size();
}

void TimeDriver::tick(double deltaSeconds) {
    State& state = GetState();
    state.pendingMs += deltaSeconds * 1000.0;
    int steps = 0;
    // With a step of 20 ms, say, and a cap of at least two, a 50 ms frame runs two steps and banks
    // 10 ms.
    while (state.pendingMs >= FixedStepMs && steps < MaxStepsPerFrame) {
        state.pendingMs -= FixedStepMs;
        ++steps;
        // A callback may clear itself or others: run the ones registered when the step began and
        // still registered when their turn comes.
        std::vector<int> handles;
        handles.reserve(state.callbacks.size());
        for (const auto& entry : state.callbacks) handles.push_back(entry.first);
        for (const int handle : handles) {
            const auto it = state.callbacks.find(handle);
            if (it == state.callbacks.end()) continue;
            // Copied because the callback may erase its own map entry, which would destroy the
            // function while it runs.
            const Callback callback = it->second;
            callback(FixedStepMs);
        }
    }
    // True only when the cap ended the loop. The backlog is then dropped, so one long stall does
    // not burden the following frames.
    if (state.pendingMs >= FixedStepMs) state.pendingMs = 0;
}

void TimeDriver::reset() {
    State& state = GetState();
    state.callbacks.clear();
    state.pendingMs = 0;
    state.driver.reset();
}

}  // namespace Game
