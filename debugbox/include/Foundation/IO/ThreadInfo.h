#pragma once

#include <thread>

namespace Foundation::IO {

// The thread that wrote a line, taken on that thread.
struct ThreadInfo {
    std::thread::id id;
    int managedId = 0;

    static ThreadInfo Current();
};

}  // namespace Foundation::IO
