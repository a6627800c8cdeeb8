#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
// The command callback the service layer hands to the native "runtime" library: the library calls it
// with one command text and reads 1 (handled) or 0 (not handled).
typedef int (*SorvexRuntimeCommandHandler)(const char* command);

// Entry point "SetHandles" of the native "runtime" library. Stores the callback (null clears it).
void runtime_SetHandles(SorvexRuntimeCommandHandler handler);
}

namespace Platform::Native {

using RuntimeCommandHandler = SorvexRuntimeCommandHandler;

// Stand-in of the game's native "runtime" library. On a device the library gets command texts from its
// own sources and calls the stored callback on whatever thread it uses; here the demo and the tests hand
// it the texts through Deliver, from any thread.
class RuntimeLibrary {
public:
    // Same as the C entry point.
    static void SetHandles(RuntimeCommandHandler handler) noexcept;
    static bool HasHandler() noexcept;
    // How often SetHandles was called since the last reset.
    static int SetHandlesCalls() noexcept;

    // Calls the stored callback with the text on the calling thread and returns its answer; nullopt
    // when no callback is stored.
    static std::optional<int> Deliver(std::string_view command);
    // Every text delivered since the last reset, in order.
    static std::vector<std::string> Delivered();

    // Clears the callback and the journal. The engine runs it when it ends.
    static void Reset() noexcept;
};

}  // namespace Platform::Native
