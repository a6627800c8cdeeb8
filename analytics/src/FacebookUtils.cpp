/*
 * Starts the Facebook SDK once for each FacebookUtils instance and lets all callers wait for the
 * same outcome. The instance subscribes to the first engine frame, and that frame completes
 * EnvironmentTask. Run waits for the main thread and for that task, then either activates an SDK
 * that is already initialized or calls FB::Init and completes FacebookInitSource from its
 * callback.
 */
#include "Sorvex/Analysis/Service/FacebookUtils.h"

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/Time.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Platform/Facebook/FB.h"
#include "ProcessReset.h"
#include "Sorvex/Core/Utils/EngineLifeInstances.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::MainThreadSyncContext;
using ::Platform::Facebook::FB;
using Sorvex::Core::Utils::EngineLifeInstances;

namespace {

EngineLifeInstances<FacebookUtils>& State() {
    static EngineLifeInstances<FacebookUtils> state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { FacebookUtils::ResetForTests(); });
    return state;
}

// While Facebook reports the game as hidden, a scale of 0.0 halts scaled game time; 1.0 lets it
// run again.
void SetTimeScale(bool isGameShown) {
    Engine::Time::SetTimeScale(isGameShown ? 1.0 : 0.0);
}

}  // namespace

FacebookUtils& FacebookUtils::Instance() {
    return State().Current([] { return new FacebookUtils(); }, [](FacebookUtils& made) { made.SubscribeFirstFrame(); });
}

void FacebookUtils::ResetForTests() {
    State().Reset();
}

void FacebookUtils::SubscribeFirstFrame() {
    // Without an engine nothing is subscribed, so EnvironmentTask is not completed from here and
    // Run stays at its wait.
    if (!Engine::GameEngine::Exists()) return;
    auto subscribe = [this] {
        firstFrameToken_ = Foundation::Initializer::EngineContext::Instance().SubscribeFirstFrame([this] {
            // The handler removes its own subscription, and a token of 0 means that none is held.
            if (firstFrameToken_ != 0) {
                Foundation::Initializer::EngineContext::Instance().UnsubscribeFirstFrame(firstFrameToken_);
                firstFrameToken_ = 0;
            }
            EnvironmentTask.TrySetResult(true);
        });
    };
    Engine::GameEngine& engine = Engine::GameEngine::Get();
    if (engine.IsMainThread()) {
        subscribe();
    } else {
        // Off the main thread, the subscription goes through the engine's queue instead of running
        // on the calling thread.
        engine.Queue().Post(std::move(subscribe));
    }
}

Tasks::Task<InitResult> FacebookUtils::Initialize() {
    return Run(this);
}

// self is still used after the two waits, so the instance has to live at least that long.
Tasks::Task<InitResult> FacebookUtils::Run(FacebookUtils* self) {
    auto toMain = MainThreadSyncContext::WaitForMainThread();
    co_await toMain;
    Tasks::Task<bool> environment = self->EnvironmentTask.GetTask();
    co_await environment;
    // The first caller to get here creates the source and starts the SDK; later ones skip the
    // block and await the same result. A failure is therefore kept, and another Initialize call on
    // this instance does not retry.
    if (!self->FacebookInitSource) {
        self->FacebookInitSource.emplace();
        // The init callback captures this copy, which shares its result with the member, and so
        // does not depend on self.
        Tasks::TaskCompletionSource<InitResult> source = *self->FacebookInitSource;
        if (FB::IsInitialized()) {
            FB::ActivateApp();
            source.TrySetResult(InitResult::Success);
        } else {
            FB::Init(
                [source]() mutable {
                    try {
                        if (FB::IsInitialized()) {
                            FB::ActivateApp();
                            source.TrySetResult(InitResult::Success);
                        } else {
                            source.TrySetResult(InitResult::Failure);
                        }
                    } catch (...) {
                        Engine::Debug::LogException(std::current_exception());
                        // Without a result here, an exception from activation would leave each
                        // caller of Initialize waiting.
                        source.TrySetResult(InitResult::Failure);
                    }
                },
                [](bool isGameShown) {
                    // The engine's clock belongs to the main thread.
                    try {
                        MainThreadSyncContext::Post([isGameShown] { SetTimeScale(isGameShown); });
                    } catch (...) {
                        Engine::Debug::LogException(std::current_exception());
                    }
                });
        }
    }
    Tasks::Task<InitResult> result = self->FacebookInitSource->GetTask();
    co_return co_await result;
}

}  // namespace Sorvex::Analysis::Service
