/*
 * Decides whether the caller is on the main thread and throws AssertionException when it is not.
 * The editor flag is read from the engine on first use and kept in an atomic until ResetForTests
 * puts it back to -1.
 */
#include "Foundation/Archive/RuntimeChecker.h"

#include <atomic>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/Archive/AssertionException.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/SynchronizationContext.h"

namespace Foundation::Archive {
namespace {
// -1: not read yet for this engine.
std::atomic<int> g_isEditor{-1};
}  // namespace

bool RuntimeChecker::IsEditor() {
    int flag = g_isEditor.load(std::memory_order_acquire);
    if (flag < 0) {
        // A function-local static is initialised once even under concurrent calls, so the reset
        // hook is registered a single time however often the flag is read again.
        static const bool resetRegistered = [] {
            Engine::GameEngine::RegisterProcessReset(&RuntimeChecker::ResetForTests);
            return true;
        }();
        (void)resetRegistered;
        flag = Engine::GameEngine::Exists() && Engine::Application::isEditor() ? 1 : 0;
        g_isEditor.store(flag, std::memory_order_release);
    }
    return flag == 1;
}

bool RuntimeChecker::IsMainThread() {
    // A thread without a current synchronization context is refused in either mode. Outside the
    // editor having one is enough; the editor goes on to check the thread itself.
    if (Tasks::SynchronizationContext::Current() == nullptr) return false;
    if (!IsEditor()) return true;
    if (GameServices::MainThreadSyncContext::IsInstalled())
        return GameServices::MainThreadSyncContext::IsMainThread();
    // Before the main thread is captured, the engine knows its own.
    return Engine::GameEngine::Exists() && Engine::GameEngine::Get().IsMainThread();
}

void RuntimeChecker::CheckMainThread() {
    if (!IsMainThread()) throw AssertionException("Method Called required on main thread.");
}

void RuntimeChecker::ResetForTests() noexcept {
    g_isEditor.store(-1, std::memory_order_release);
}

}  // namespace Foundation::Archive
