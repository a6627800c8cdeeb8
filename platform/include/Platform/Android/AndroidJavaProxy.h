#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Android/JavaValue.h"

namespace Platform::Android {

// A C++ object standing in for a Java interface: the Java side calls its methods by name, on a Java
// thread. Derived classes answer the methods they implement.
class AndroidJavaProxy {
public:
    explicit AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~AndroidJavaProxy() = default;

    const std::string& JavaInterface() const noexcept { return javaInterface_; }
    virtual JavaValue Invoke(std::string_view methodName, const std::vector<JavaValue>& args) = 0;

private:
    std::string javaInterface_;
};

}  // namespace Platform::Android
