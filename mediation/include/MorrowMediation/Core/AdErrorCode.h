#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace MorrowMediation::Core {

// Every failure code of the engine.
enum class AdErrorCode : std::int32_t {
    NotInitMediation = 10000,
    NoMatchedController = 20000,
    ByAllPlatformFailed = 30000,
    ByStopLoadInvalidated = 30001,
    ByEmptyGroup = 30002,
    ByEmptyAdConfig = 30003,
    ByNoCacheWhenTrigger = 30004,
    ByCancelRequested = 40000,
    ByTimeout = 40001,
    ByPlatformLoadFailed = 40002,
    ByCancelWithUser = 40003,
    MayBeTriggeredFromBackground = 40004,
    BySdkNotInitializedBecauseOfUmp = 40005,
    BySdkNotInitializeComplete = 40006,
    DelayOrMissingCloseCallback = 50000,
};

// The member name of a code, or nothing when it is no member.
std::optional<std::string> MemberName(std::int32_t code);
// The member name, or the decimal text of the code.
std::string NameOrNumber(std::int32_t code);

}  // namespace MorrowMediation::Core
