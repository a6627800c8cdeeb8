#pragma once

#include <cstdint>
#include <string>

namespace Foundation::Experiment {

// Who a new local experiment admits.
enum class ExperimentObject : std::int32_t {
    All = 0,
    OnlyNewInstallUser = 1,
    OnlyUpgradeUser = 2,
    OnlyExperimentUser = 3,
    OnlyNewUser = 4,
    OnlyOldUser = 5,
};

// The member's name; a value without a member prints as its number.
inline std::string ToString(ExperimentObject value) {
    switch (value) {
        case ExperimentObject::All: return "All";
        case ExperimentObject::OnlyNewInstallUser: return "OnlyNewInstallUser";
        case ExperimentObject::OnlyUpgradeUser: return "OnlyUpgradeUser";
        case ExperimentObject::OnlyExperimentUser: return "OnlyExperimentUser";
        case ExperimentObject::OnlyNewUser: return "OnlyNewUser";
        case ExperimentObject::OnlyOldUser: return "OnlyOldUser";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace Foundation::Experiment
