#pragma once

#include "Tasks/Task.h"

namespace Foundation::Initializer {

class InitializerUtils {
public:
    // The first frame has begun.
    static bool IsMonoStarted() noexcept;
    // Completes when the first frame has begun; every caller before then shares one task. Main thread.
    static Tasks::Task<> WaitForMonoFirstStarted();
};

}  // namespace Foundation::Initializer
