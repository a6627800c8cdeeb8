#pragma once

#include "MorrowMediation/Core/ApplicationInfo.h"

namespace MorrowMediation::Config {

// A one-time snapshot of the native client factory's application information: read at first use,
// never asked again (until the engine's end forgets it).
class DeviceInfoCache {
public:
    static const Core::ApplicationInfo& Snapshot();
    static void ResetForTests();
};

}  // namespace MorrowMediation::Config
