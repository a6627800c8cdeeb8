#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Android/AndroidJavaProxy.h"

namespace Sorvex::Analysis::Service::Plugins::BI {

// The observer the phone's network monitor calls ("com.sorvex.bi.INetworkObserver"). The description
// is replaced whole; any thread may read it.
class NetworkObserver final : public ::Platform::Android::AndroidJavaProxy {
public:
    static constexpr const char* JavaInterfaceName = "com.sorvex.bi.INetworkObserver";

    NetworkObserver() : AndroidJavaProxy(JavaInterfaceName) {}

    // The one shared observer (per engine).
    static std::shared_ptr<NetworkObserver> Default();

    void OnNetworkChanged(std::string description);
    // Absent until the first report.
    std::optional<std::string> CurrentNetworkType() const;

    ::Platform::Android::JavaValue Invoke(std::string_view methodName,
                                          const std::vector<::Platform::Android::JavaValue>& args) override;

    static void ResetForTests();

private:
    mutable std::mutex mutex_;
    std::optional<std::string> current_;
};

class NetworkWatcher {
public:
    // Registers the observer with the phone's monitor (on Android only).
    static void StartWatch();
    // The value of "lib_net_status": the last reported description, absent before the first.
    static std::optional<std::string> GetNetwork();
    // The engine's reachability: "network-null", "Mobile", "WIFI", "network-unknown".
    static std::string GetNetworkStatus();
};

}  // namespace Sorvex::Analysis::Service::Plugins::BI
