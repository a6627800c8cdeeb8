#pragma once

#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Ref.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Extension {

// A behaviour that raises EveryMinuteEvent (sender: itself) every 60 seconds of game time, the first
// time 60 seconds after it was created. Main thread.
class MinuteTimer : public Engine::MonoBehaviour {
public:
    static constexpr double IntervalSeconds = 60;

    Tasks::AtomicEvent<MinuteTimer*> EveryMinuteEvent;

protected:
    void Update() override;

private:
    double elapsed_ = 0;
};

namespace detail {
// A new hidden object "UserValueEventUtil", kept across scene loads and never saved with a scene.
Engine::GameObject* CreateTimerObject();

// The timer held by `instance`, made on its own hidden object when there is none (yet, or any more:
// an engine's end destroys it).
template <class T>
T& TimerInstance(Engine::Ref<T>& instance) {
    if (!instance) instance = CreateTimerObject()->template AddComponent<T>();
    return *instance.get();
}
}  // namespace detail

}  // namespace Sorvex::Extension
