#include "Sorvex/Core/Utils/FirebaseUtil.h"

#include "Sorvex/Core/Utils/EngineLifeInstances.h"

#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Sorvex/Core/Setting/CoreSetting.h"

namespace Sorvex::Core::Utils {

using Foundation::GameServices::InitResult;

namespace {

EngineLifeInstances<FirebaseUtil>& State() {
    static EngineLifeInstances<FirebaseUtil> state;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { FirebaseUtil::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return state;
}

bool InEditor() {
    if (!Engine::GameEngine::Exists()) return false;
    try {
        return Engine::Application::isEditor();
    } catch (...) {
        return false;  // the engine ended meanwhile
    }
}

}  // namespace

FirebaseUtil& FirebaseUtil::Instance() {
    return State().Current([] { return new FirebaseUtil(); }, [](FirebaseUtil& made) { made.SubscribeFirstFrame(); });
}

void FirebaseUtil::ResetForTests() {
    State().Reset();
}

FirebaseUtil::FirebaseUtil() = default;

// Engine objects are main-thread only: from elsewhere the subscription is posted there.
void FirebaseUtil::SubscribeFirstFrame() {
    if (!Engine::GameEngine::Exists()) return;
    Engine::GameEngine& engine = Engine::GameEngine::Get();
    auto subscribe = [this] {
        firstFrameToken_ = Foundation::Initializer::EngineContext::Instance().SubscribeFirstFrame([this] {
            if (firstFrameToken_ != 0) {
                Foundation::Initializer::EngineContext::Instance().UnsubscribeFirstFrame(firstFrameToken_);
                firstFrameToken_ = 0;
            }
            EnvironmentTask.TrySetResult(true);
        });
    };
    if (engine.IsMainThread()) {
        subscribe();
    } else {
        engine.Queue().Post(std::move(subscribe));
    }
}

Tasks::Task<InitResult> FirebaseUtil::Initialize() {
    if (!Setting::CoreSetting::LoadSettings()->CheckDependencies && !InEditor()) {
        FirebaseInitTaskCompletionSource.TrySetResult(InitResult::Success);
    } else if (!isInitialized_.exchange(true, std::memory_order_acq_rel)) {
        Check(this);
    }
    return FirebaseInitTaskCompletionSource.GetTask();
}

Tasks::FireAndForget FirebaseUtil::Check(FirebaseUtil* self) {
    try {
        co_await self->EnvironmentTask.GetTask();
        const Platform::Firebase::DependencyStatus status =
            co_await Platform::Firebase::FirebaseApp::CheckDependenciesAsync();
        if (status == Platform::Firebase::DependencyStatus::Available) {
            self->FirebaseInitTaskCompletionSource.TrySetResult(InitResult::Success);
            co_return;
        }
        self->FirebaseInitTaskCompletionSource.TrySetResult(InitResult::Failure);
        co_await Platform::Firebase::FirebaseApp::FixDependenciesAsync();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what());
        self->FirebaseInitTaskCompletionSource.TrySetResult(InitResult::Failure);
    } catch (...) {
        Engine::Debug::LogError("Unknown exception");
        self->FirebaseInitTaskCompletionSource.TrySetResult(InitResult::Failure);
    }
}

}  // namespace Sorvex::Core::Utils
