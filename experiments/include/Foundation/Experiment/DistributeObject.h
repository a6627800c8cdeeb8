#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// Who a server distribution reaches.
enum class DistributeObject : std::int32_t {
    All = 0,
    NewUser = 1,
    OldUser = 2,
    NewInstallUser = 3,
    UpgradeUser = 4,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(DistributeObject value) {
    switch (value) {
        case DistributeObject::All: return "All";
        case DistributeObject::NewUser: return "NewUser";
        case DistributeObject::OldUser: return "OldUser";
        case DistributeObject::NewInstallUser: return "NewInstallUser";
        case DistributeObject::UpgradeUser: return "UpgradeUser";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
