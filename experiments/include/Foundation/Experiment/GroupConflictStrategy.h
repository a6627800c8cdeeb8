#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// What a stored group does when the configured weights no longer fit it.
enum class GroupConflictStrategy : std::int32_t {
    NotSupported = 0,
    RegroupNewUser = 3,
    RegroupNewInstallUser = 1,
    RegroupAll = 2,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(GroupConflictStrategy value) {
    switch (value) {
        case GroupConflictStrategy::NotSupported: return "NotSupported";
        case GroupConflictStrategy::RegroupNewUser: return "RegroupNewUser";
        case GroupConflictStrategy::RegroupNewInstallUser: return "RegroupNewInstallUser";
        case GroupConflictStrategy::RegroupAll: return "RegroupAll";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
