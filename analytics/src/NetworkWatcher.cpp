/*
 * Tracks the network type that an Android class reports and offers a separate reachability name
 * from the engine. StartWatch registers the shared NetworkObserver with the Java side, whose calls
 * arrive through Invoke and update the stored text. GetNetwork reads that text back, while
 * GetNetworkStatus asks the engine directly and works without the observer.
 */
#include <exception>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Platform/Android/JavaBridge.h"
#include "ProcessReset.h"
#include "Sorvex/Analysis/Service/Plugins/BI/NetworkObserver.h"

namespace Sorvex::Analysis::Service::Plugins::BI {

namespace {
std::mutex g_mutex;
std::shared_ptr<NetworkObserver> g_default;
std::once_flag g_resetOnce;
}  // namespace

// Created on first use under the lock, so that concurrent callers get the same observer.
std::shared_ptr<NetworkObserver> NetworkObserver::Default() {
    detail::RegisterResetOnce(g_resetOnce, [] { NetworkObserver::ResetForTests(); });
    std::lock_guard lock(g_mutex);
    if (!g_default) g_default = std::make_shared<NetworkObserver>();
    return g_default;
}

void NetworkObserver::ResetForTests() {
    std::lock_guard lock(g_mutex);
    // Drops only the global reference; a holder such as the Java proxy keeps the old observer
    // alive, but later readers get a new one.
    g_default.reset();
}

void NetworkObserver::OnNetworkChanged(std::string description) {
    // The lock lets a notification and a reader run on different threads.
    std::lock_guard lock(mutex_);
    current_ = std::move(description);
}

// Empty until the first notification has arrived.
std::optional<std::string> NetworkObserver::CurrentNetworkType() const {
    std::lock_guard lock(mutex_);
    return current_;
}

::Platform::Android::JavaValue NetworkObserver::Invoke(std::string_view methodName,
                                                       const std::vector<::Platform::Android::JavaValue>& args) {
    // Calls with another name, no arguments or a first argument that is not a string change
    // nothing, and each call returns an empty value.
    if (methodName == "OnNetworkChanged" && !args.empty()) {
        if (const auto* text = std::get_if<std::string>(&args.front())) OnNetworkChanged(*text);
    }
    return {};
}

void NetworkWatcher::StartWatch() {
    // Without an engine, or on a platform other than Android, no Java call is made.
    if (!Engine::GameEngine::Exists() || Engine::Application::platform() != Engine::RuntimePlatform::Android) return;
    try {
        ::Platform::Android::AndroidJavaClass("com.sorvex.bi.NetworkMonitor")
            .CallStatic<void>("Register", std::shared_ptr<::Platform::Android::AndroidJavaProxy>(NetworkObserver::Default()));
    } catch (const std::exception& error) {
        // A failed registration is only logged, so startup goes on and GetNetwork simply has no
        // new value to report.
        Engine::Debug::LogWarning(std::string("com.sorvex.bi.NetworkMonitor.Register: ") + error.what());
    }
}

std::optional<std::string> NetworkWatcher::GetNetwork() {
    return NetworkObserver::Default()->CurrentNetworkType();
}

std::string NetworkWatcher::GetNetworkStatus() {
    switch (Engine::Application::internetReachability()) {
        case Engine::NetworkReachability::NotReachable:
            return "network-null";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "Mobile";
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
    }
    return "network-unknown";
}

}  // namespace Sorvex::Analysis::Service::Plugins::BI
