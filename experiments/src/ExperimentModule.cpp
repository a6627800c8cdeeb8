#include "Foundation/Experiment/ExperimentModule.h"

namespace Foundation::Experiment {

void ExperimentModule::Init() {
    // Opening the configured experiments comes with the experiments themselves; with none configured
    // the package is up at once.
    SetStatus(GameServices::Status::Initialized);
}

}  // namespace Foundation::Experiment
