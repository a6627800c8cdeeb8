#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// A 1-based group index; Invalidate: no group.
enum class ExperimentGroup : std::int32_t {
    Invalidate = 0,
    A = 1,
    B = 2,
    C = 3,
    D = 4,
    E = 5,
    F = 6,
    G = 7,
    H = 8,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(ExperimentGroup value) {
    switch (value) {
        case ExperimentGroup::Invalidate: return "Invalidate";
        case ExperimentGroup::A: return "A";
        case ExperimentGroup::B: return "B";
        case ExperimentGroup::C: return "C";
        case ExperimentGroup::D: return "D";
        case ExperimentGroup::E: return "E";
        case ExperimentGroup::F: return "F";
        case ExperimentGroup::G: return "G";
        case ExperimentGroup::H: return "H";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
