#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Foundation/Experiment/IExperiment.h"

namespace Foundation::Experiment {

// The user property that carries every group.
class ExperimentCoder {
public:
    // The group texts in the given order, repeats dropped, joined by "_": "12b_13n".
    static std::string EncodeExperiments(const std::vector<std::shared_ptr<IExperiment>>& experiments);
};

}  // namespace Foundation::Experiment
