#include "MorrowMediation/Core/MainThreadDispatcher.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/Ref.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Core {

namespace {
using Foundation::GameServices::MainThreadSyncContext;

// Class-wide: the queue survives the dispatcher object; Drained is read and written with full barriers.
std::mutex g_queueMutex;
std::vector<Tasks::Action> g_queue;
std::atomic<bool> g_drained{true};

std::mutex g_currentMutex;
Engine::Ref<MainThreadDispatcher> g_current;

void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&MainThreadDispatcher::ResetForTests);
        return true;
    }();
    (void)registered;
}
}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Existing() noexcept {
    std::lock_guard lock(g_currentMutex);
    return g_current.get();
}

MainThreadDispatcher& MainThreadDispatcher::Current() {
    RegisterReset();
    if (MainThreadDispatcher* live = Existing()) return *live;
    // Engine objects are made on the main thread only.
    if (!Engine::GameEngine::Get().IsMainThread()) {
        throw std::logic_error("Current Execute Not On Engine Thread!");
    }
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    auto* dispatcher = object->AddComponent<MainThreadDispatcher>();
    std::lock_guard lock(g_currentMutex);
    g_current = dispatcher;
    return *dispatcher;
}

void MainThreadDispatcher::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
    capturedContext_ = Tasks::SynchronizationContext::Current();
}

void MainThreadDispatcher::ExecuteInUpdate(Tasks::Action action) {
    RegisterReset();
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.push_back(std::move(action));
    }
    g_drained.store(false, std::memory_order_seq_cst);
}

void MainThreadDispatcher::InvokeInUpdate(Engine::Event<>& engineEvent) {
    ExecuteInUpdate([&engineEvent] { engineEvent.Invoke(); });
}

void MainThreadDispatcher::RunOnMainThread(Tasks::Action action) {
    if (!action) throw std::invalid_argument("The action can not be null.");
    if (MainThreadSyncContext::IsMainThread()) {
        action();
        return;
    }
    // Through the main-thread context captured at start-up: no engine object is touched here.
    MainThreadSyncContext::Post(std::move(action));
}

void MainThreadDispatcher::Update() {
    if (g_drained.load(std::memory_order_seq_cst)) return;
    std::vector<Tasks::Action> batch;
    {
        std::lock_guard lock(g_queueMutex);
        batch.swap(g_queue);
        g_drained.store(true, std::memory_order_seq_cst);
    }
    // Every queued action runs, each on its own: one that throws goes to the unhandled-error sink.
    for (auto& action : batch) {
        if (!action) continue;
        try {
            action();
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
}

void MainThreadDispatcher::OnApplicationFocus(bool hasFocus) {
    onFocusChanged_.Invoke(hasFocus);
}

Tasks::AtomicEvent<bool>::Token MainThreadDispatcher::SubscribeFocusChanged(std::function<void(bool)> handler) {
    if (!handler) return 0;
    return onFocusChanged_.Subscribe([handler = std::move(handler)](bool hasFocus) {
        try {
            handler(hasFocus);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    });
}

bool MainThreadDispatcher::UnsubscribeFocusChanged(Tasks::AtomicEvent<bool>::Token token) {
    return onFocusChanged_.Unsubscribe(token);
}

void MainThreadDispatcher::ResetForTests() {
    {
        std::lock_guard lock(g_queueMutex);
        g_queue.clear();
    }
    g_drained.store(true, std::memory_order_seq_cst);
    std::lock_guard lock(g_currentMutex);
    g_current.reset();
}

}  // namespace MorrowMediation::Core
