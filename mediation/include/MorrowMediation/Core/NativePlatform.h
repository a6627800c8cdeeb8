#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

// The operating system a native client factory serves.
enum class NativePlatform : std::int32_t { Android = 0, IOS = 1 };

// "Android", "IOS", or the number.
std::string ToString(NativePlatform platform);

// A platform kind with a text (an application id per operating system).
struct NativePlatformEntry {
    NativePlatformEntry(NativePlatform kind, std::string text) : Platform(kind), Text(std::move(text)) {}
    NativePlatform Platform;
    std::string Text;
};

}  // namespace MorrowMediation::Core
