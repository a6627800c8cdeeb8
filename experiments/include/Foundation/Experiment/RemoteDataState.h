#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// Progress of the remote fetch the package waits for.
enum class RemoteDataState : std::int32_t {
    Idle = 0,
    Fetching = 1,
    Success = 2,
    Failed = 3,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(RemoteDataState value) {
    switch (value) {
        case RemoteDataState::Idle: return "Idle";
        case RemoteDataState::Fetching: return "Fetching";
        case RemoteDataState::Success: return "Success";
        case RemoteDataState::Failed: return "Failed";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
