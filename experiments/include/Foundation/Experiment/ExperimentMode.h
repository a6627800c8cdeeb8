#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// Whether the package draws the group itself or matches remote values.
enum class ExperimentMode : std::int32_t {
    Local = 0,
    Remote = 1,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(ExperimentMode value) {
    switch (value) {
        case ExperimentMode::Local: return "Local";
        case ExperimentMode::Remote: return "Remote";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
