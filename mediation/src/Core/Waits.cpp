#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Engine/Ref.h"
#include "Engine/Time.h"
#include "MorrowMediation/Core/AdActivityFocusEvents.h"
#include "MorrowMediation/Core/AnalyticsBridge.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "MorrowMediation/Core/RealtimeFrameWait.h"
#include "MorrowMediation/Core/WaitTimeoutInstruction.h"
#include "MorrowMediation/Core/WaitWhileInstruction.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Core {

bool WaitWhileInstruction::keepWaiting() {
    if (Stopped) return false;
    const float now = static_cast<float>(Engine::Time::time());
    if (Deadline < 0.0f) Deadline = now + Seconds;
    return now < Deadline;
}

void WaitWhileInstruction::Reset() {
    throw std::logic_error("Not Support Reset");
}

bool WaitTimeoutInstruction::keepWaiting() {
    if (Done) return false;
    const float now = static_cast<float>(Engine::Time::time());
    if (NextCheck < 0.0f || now >= NextCheck) {
        NextCheck = now + Interval;
        Done = Predicate ? Predicate() : true;
        if (OnCheck) OnCheck(Done);
        return !Done;
    }
    return true;
}

void WaitTimeoutInstruction::Reset() {
    throw std::logic_error("Not Support Reset");
}

RealtimeFrameWait::RealtimeFrameWait(int frames)
    : seconds_(std::min(Engine::Time::unscaledDeltaTime(), 0.05) * frames) {}

void AdActivityFocusEvents::Watch(Api::AdFormat adStyle) {
    struct Watcher {
        bool switchedAway = false;
        bool done = false;
        Tasks::AtomicEvent<bool>::Token token = 0;
    };
    auto watcher = std::make_shared<Watcher>();
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Current();
    Engine::Ref<MainThreadDispatcher> owner(&dispatcher);
    watcher->token = dispatcher.SubscribeFocusChanged([watcher, owner, adStyle](bool hasFocus) {
        if (watcher->done) return;
        if (!hasFocus) {
            watcher->switchedAway = true;
            return;
        }
        watcher->done = true;
        if (MainThreadDispatcher* live = owner.get()) live->UnsubscribeFocusChanged(watcher->token);
        AnalyticsBridge::Send("lib_ad_game_focused",
                              {AnalyticsParameter("ad_style", static_cast<std::int64_t>(adStyle)),
                               AnalyticsParameter("switch_to_ad_activity",
                                                  Support::DotNet::FormatBool(watcher->switchedAway))});
    });
}

}  // namespace MorrowMediation::Core
