#pragma once

#include <atomic>
#include <string>

namespace MorrowMediation::Config {

// The base of the engine's Java interface proxies: callback objects the Java side calls, made for a
// Java interface's full name. Dispose releases the Java object behind it, once.
class JavaCallbackProxy {
public:
    explicit JavaCallbackProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaCallbackProxy() { Dispose(); }
    JavaCallbackProxy(const JavaCallbackProxy&) = delete;
    JavaCallbackProxy& operator=(const JavaCallbackProxy&) = delete;

    const std::string& JavaInterface() const noexcept { return javaInterface_; }
    bool IsDisposed() const noexcept { return disposed_.load(std::memory_order_acquire); }
    void Dispose() noexcept { disposed_.store(true, std::memory_order_release); }

private:
    std::string javaInterface_;
    std::atomic<bool> disposed_{false};
};

}  // namespace MorrowMediation::Config
