#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Foundation/Experiment/Argument.h"
#include "Foundation/Experiment/ExperimentGroup.h"

namespace Foundation::Experiment {

// One group of a remote experiment: the remote values that put the user into it.
class VariantInfo {
public:
    ExperimentGroup group = ExperimentGroup::Invalidate;
    std::vector<Argument> arguments;

    // "group: B, arguments: key: k, value: 1; key: m, value: 2".
    std::string ToString() const;
};

SORVEX_SERIALIZABLE(VariantInfo, group, arguments)

}  // namespace Foundation::Experiment
