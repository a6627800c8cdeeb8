#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Android/AndroidJavaProxy.h"
#include "Platform/Android/JavaValue.h"
#include "Platform/Common/Journal.h"

namespace Platform::Android {

// How the install-referrer manager ("com.game.util.firebase.referrer.Manager"."getReferrer") answers the
// callback it is given: onSuccess with the referrer (none: a Java null), or onError, from a Java thread
// after some frames. With neither set it never answers.
struct ReferrerScript {
    bool answers = false;
    std::optional<std::string> referrer;
    std::optional<std::string> error;
    int frames = 1;
};

// Stand-in of the engine's Java bridge: static calls by class and method answered from a script, and
// proxies handed to Java (every proxy passed as an argument is kept under its interface name). The app's
// own classes answer out of the box (AppVersion.getAppVersionCode 1, DeviceId.getDeviceId, the package
// helper's install and update times); tests script other answers. A call nobody scripted raises AndroidJavaException("java.lang.NoSuchMethodError: <class>.<method>"), as Java
// would for a class the app does not ship. Journaled under "android". Any thread may call.
class JavaBridge {
public:
    static JavaValue CallStatic(std::string_view className, std::string_view methodName,
                                std::vector<JavaValue> args = {});

    // A new instance of a Java class (journaled "NewObject" {class}).
    static void NewObject(std::string_view className);
    static void ScriptReferrer(ReferrerScript script);

    // The answer of every later call of that method. "com.sorvex.bi.NetworkMonitor"."Register" needs no
    // script: it keeps its observer for NetworkMonitor.
    static void ScriptStatic(std::string className, std::string methodName, JavaValue answer);
    // The proxies handed over so far that implement the interface, in order.
    static std::vector<std::shared_ptr<AndroidJavaProxy>> Proxies(std::string_view javaInterface);

    // Calls made: "CallStatic" {class, method, args}, and the monitor's "OnNetworkChanged".
    static Platform::Journal& Journal();
    // Back to the app's own classes only, no proxies. The engine runs it when it ends.
    static void Reset();
    // Plays a build without the app's Java classes: every call raises until something is scripted.
    static void RemoveAppClasses();
};

// Typed face of a Java class, as the engine offers it.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

    // The answer converted to T (an int answer widens to a 64-bit T); AndroidJavaException when the
    // answer has another type.
    template <class T, class... Args>
    T CallStatic(std::string_view methodName, Args&&... args) const {
        JavaValue answer = JavaBridge::CallStatic(className_, methodName, {JavaValue(std::forward<Args>(args))...});
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            if (auto* narrow = std::get_if<std::int32_t>(&answer)) return *narrow;
            return Take<T>(answer, methodName);
        } else {
            return Take<T>(answer, methodName);
        }
    }

private:
    template <class T>
    T Take(JavaValue& answer, std::string_view methodName) const {
        if (auto* value = std::get_if<T>(&answer)) return std::move(*value);
        if constexpr (std::is_same_v<T, std::string>) {
            if (std::holds_alternative<std::monostate>(answer)) return {};  // a null string reads empty
        }
        throw AndroidJavaException("java.lang.ClassCastException: " + className_ + "." + std::string(methodName));
    }

    std::string className_;
};

// The phone's network monitor ("com.sorvex.bi.NetworkMonitor"): tells its registered observers about a
// change by calling their "OnNetworkChanged" with the description, from the monitor's own thread
// (ReportChange waits until that thread is done, so tests stay deterministic).
class NetworkMonitor {
public:
    static constexpr const char* ClassName = "com.sorvex.bi.NetworkMonitor";
    static void ReportChange(std::string description);
};

}  // namespace Platform::Android
