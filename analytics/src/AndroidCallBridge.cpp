/*
 * Asks the phone's Java classes for version code, device id and package times, with a substitute
 * for each when there is no answer. The getters go through AskJava, which tests the platform first
 * and turns a Java failure into a warning plus the fallback. Only IsNewUser keeps an answer, in
 * the atomic g_versionCode shared by all threads.
 */
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "Blank.h"
#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Platform/Android/JavaBridge.h"
#include "ProcessReset.h"
#include "Sorvex/Analysis/ICE/ProfileEditor.h"
#include "Sorvex/Analysis/ICE/UserProfile.h"

namespace Sorvex::Analysis::Utils {

namespace {

constexpr const char* kAppVersion = "com.sorvex.analysis.appusage.AppVersion";
constexpr const char* kDeviceId = "com.sorvex.analysis.appusage.DeviceId";
constexpr const char* kPackageHelper = "com.util.kit.AppPackageHelper";

// -1 means not asked yet. The fallback 0 is a real answer, so it is kept as well and the phone is
// not asked again.
std::atomic<std::int32_t> g_versionCode{-1};
std::once_flag g_resetOnce;

bool OnAndroid() {
    if (!Engine::GameEngine::Exists()) return false;
    try {
        return Engine::Application::platform() == Engine::RuntimePlatform::Android;
    } catch (...) {
        return false;  // the engine ended meanwhile
    }
}

// The Java answer, or the fallback when the phone has no such class (the failure goes to the console).
template <class T, class Fallback>
T AskJava(const char* className, const char* method, Fallback fallback) {
    // The fallback is a callable so that it runs only when needed; the profile's first-open time
    // is not read when Java answers.
    if (!OnAndroid()) return fallback();
    try {
        return ::Platform::Android::AndroidJavaClass(className).CallStatic<T>(method);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string(className) + "." + method + ": " + error.what());
        return fallback();
    }
}

std::int64_t FirstOpenTime() {
    return ICE::ProfileEditor::FirstOpenTime();
}

}  // namespace

std::int32_t AndroidCallBridge::GetAndroidVersionCode() {
    return AskJava<std::int32_t>(kAppVersion, "getAppVersionCode", [] { return 0; });
}

std::optional<std::string> AndroidCallBridge::GetAndroidClientId() {
    std::string id = AskJava<std::string>(kDeviceId, "getDeviceId", [] { return std::string(); });
    if (detail::IsBlank(std::string_view(id))) return std::nullopt;
    return id;
}

std::int64_t AndroidCallBridge::GetFirstInstallTime() {
    return AskJava<std::int64_t>(kPackageHelper, "getFirstInstallTime", FirstOpenTime);
}

std::int64_t AndroidCallBridge::GetLastUpdateTime() {
    return AskJava<std::int64_t>(kPackageHelper, "getLastUpdateTime", FirstOpenTime);
}

std::pair<std::int64_t, std::int64_t> AndroidCallBridge::GetAndroidMetaTime(bool retrieveFirst) {
    // Without retrieveFirst the Java call for the install time is saved and 0 stands in its place.
    const std::int64_t first = retrieveFirst ? GetFirstInstallTime() : 0;
    return {first, GetLastUpdateTime()};
}

bool AndroidCallBridge::IsNewUser(const ICE::UserProfile& profile) {
    detail::RegisterResetOnce(g_resetOnce, [] { AndroidCallBridge::ResetForTests(); });
    std::int32_t code = g_versionCode.load(std::memory_order_acquire);
    if (code == -1) {
        const std::int32_t asked = GetAndroidVersionCode();
        std::int32_t expected = -1;
        // Threads arriving together may each ask, but only the first stores its answer. If one has
        // stored 42, the exchange of another fails and the reload below gives it 42 too, so they
        // agree.
        g_versionCode.compare_exchange_strong(expected, asked, std::memory_order_acq_rel);
        code = g_versionCode.load(std::memory_order_acquire);
    }
    // A profile first installed with code 42 is new while 42 is running; once the process runs
    // code 43, it is not.
    return profile.firstInstallVersionCode == code;
}

void AndroidCallBridge::ResetForTests() {
    g_versionCode.store(-1, std::memory_order_release);
}

std::int32_t ApplicationExtension::GetAppVersionCode() {
    return AndroidCallBridge::GetAndroidVersionCode();
}

std::optional<std::string> ApplicationExtension::GetClientDirectly() {
    return AndroidCallBridge::GetAndroidClientId();
}

}  // namespace Sorvex::Analysis::Utils
