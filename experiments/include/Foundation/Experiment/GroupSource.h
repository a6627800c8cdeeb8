#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// Where an experiment's current group comes from.
enum class GroupSource : std::int32_t {
    OriginGroup = 1,
    ForceGroup = 2,
    DistributeGroup = 3,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(GroupSource value) {
    switch (value) {
        case GroupSource::OriginGroup: return "OriginGroup";
        case GroupSource::ForceGroup: return "ForceGroup";
        case GroupSource::DistributeGroup: return "DistributeGroup";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
