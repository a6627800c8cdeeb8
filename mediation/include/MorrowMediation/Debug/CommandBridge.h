#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace MorrowMediation::Debug {

// Answers the debug commands the Java-side tool sends ("orin://cmd/<command>?<arguments>"): logging,
// the configuration dump, the ad monitor mode, the placement request gate and the configuration
// refresh. Commands run on the main thread: one arriving on another thread is posted there and the
// caller waits for its answer (nothing after ReplyTimeout). A command's error is raised to the caller.
class CommandBridge {
public:
    static constexpr std::chrono::milliseconds ReplyTimeout{2000};

    virtual ~CommandBridge() = default;

    // The reply, or nothing. Any thread.
    static std::optional<std::string> HandleCommand(const std::optional<std::string>& message);
    // "loopback" for "loopback", nothing otherwise.
    virtual std::optional<std::string> Echo(const std::string& message) const;

private:
    static std::optional<std::string> Dispatch(const std::string& message);
};

}  // namespace MorrowMediation::Debug
