#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace MorrowMediation::Monitor {

enum class ExceptionKind : std::int32_t { Observed = 0, Unobserved = 1 };

std::string ToString(ExceptionKind kind);

// Forwards exceptions to its listeners: exceptions the engine logs (Observed) and those that escape
// fire-and-forget work (Unobserved, through the unhandled-error sink). A report equal to the last one
// is dropped. Listeners run on the main thread; reports may come from any thread.
class ExceptionMonitor {
public:
    using Listener = std::function<void(ExceptionKind kind, const std::string& condition, const std::string& stack)>;
    using Token = std::uint64_t;

    static Token AddListener(Listener listener);
    static bool RemoveListener(Token token);
    // Once per process (per engine in tests); later calls do nothing.
    static void Install();
    static bool Installed() noexcept;
    // Moves to the main thread, drops a repeat of the last report, else calls the listeners.
    static void Report(ExceptionKind kind, std::string condition, std::string stack);

    static void ResetForTests();
};

}  // namespace MorrowMediation::Monitor
