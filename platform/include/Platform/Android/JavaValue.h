#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace Platform::Android {

class AndroidJavaProxy;

// A value crossing the Java bridge: nothing (void or null), a primitive, a text or a proxy.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                               std::shared_ptr<AndroidJavaProxy>>;

// A Java exception surfacing on the C++ side (as the engine's bridge raises it).
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform::Android
