#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Sorvex::Analysis::ICE {
struct UserProfile;
}

namespace Sorvex::Analysis::Utils {

// The few facts only the phone's Java side knows. Off Android (or when the Java class does not answer)
// the version code is 0, there is no device id, and both package times are the profile's first-open
// time, so time windows keep their meaning. Any thread.
class AndroidCallBridge {
public:
    static std::int32_t GetAndroidVersionCode();
    // A blank answer is absent.
    static std::optional<std::string> GetAndroidClientId();
    static std::int64_t GetFirstInstallTime();
    static std::int64_t GetLastUpdateTime();
    // (first-install time, or 0 without retrieveFirst; last-update time).
    static std::pair<std::int64_t, std::int64_t> GetAndroidMetaTime(bool retrieveFirst);
    // The profile's first-install version code is the running one; asks the phone once per process.
    static bool IsNewUser(const ICE::UserProfile& profile);

    static void ResetForTests();
};

// The same facts for the game, without caches.
class ApplicationExtension {
public:
    static std::int32_t GetAppVersionCode();
    static std::optional<std::string> GetClientDirectly();
    // The client id kept in the campaign store when not empty; else the Java device id, which is then
    // kept there when not empty. Main thread (the store is).
    static std::optional<std::string> GetClientId();
};

}  // namespace Sorvex::Analysis::Utils
