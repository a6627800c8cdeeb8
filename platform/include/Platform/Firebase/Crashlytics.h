#pragma once

#include <string_view>

#include "Platform/Common/Journal.h"

namespace Platform::Firebase {

// Stand-in of Firebase Crashlytics: custom keys and the user id attached to crash reports, journaled
// ("SetCustomKey" {key, value}, "SetUserId" {id}). Any thread may call.
class Crashlytics {
public:
    static void SetCustomKey(std::string_view key, std::string_view value);
    static void SetUserId(std::string_view id);

    static Platform::Journal& Journal();
    static void Reset();
};

}  // namespace Platform::Firebase
