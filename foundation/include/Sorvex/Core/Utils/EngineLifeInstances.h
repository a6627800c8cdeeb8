#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Sorvex::Core::Utils {

// One instance of T for each engine life, every one kept for the process: work started on an
// earlier engine's instance may still be running when the next engine makes its own.
template <typename T>
class EngineLifeInstances {
public:
    // The current instance; a new one is made by `make` under the lock and handed to `started`
    // outside it (which may call back into Current()).
    template <typename Make, typename Started>
    T& Current(Make&& make, Started&& started) {
        if (T* instance = current_.load(std::memory_order_acquire)) return *instance;
        T* made = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (T* instance = current_.load(std::memory_order_relaxed)) return *instance;
            all_.push_back(std::unique_ptr<T>(make()));
            made = all_.back().get();
            current_.store(made, std::memory_order_release);
        }
        started(*made);
        return *made;
    }

    // The next Current() makes a fresh instance; the old ones stay alive.
    void Reset() {
        std::lock_guard lock(mutex_);
        current_.store(nullptr, std::memory_order_release);
    }

private:
    std::mutex mutex_;
    std::atomic<T*> current_{nullptr};
    std::vector<std::unique_ptr<T>> all_;
};

}  // namespace Sorvex::Core::Utils
