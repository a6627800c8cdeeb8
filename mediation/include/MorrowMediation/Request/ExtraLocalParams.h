#pragma once

#include <optional>
#include <string>

namespace MorrowMediation::Request {

// Per-request values the game hands to a load; the lid travels to AppLovin as custom data.
struct ExtraLocalParams {
    std::optional<std::string> Lid;

    // {"current_lid":"<lid>"} when a lid is set, else nothing.
    std::optional<std::string> CustomData() const;
};

}  // namespace MorrowMediation::Request
