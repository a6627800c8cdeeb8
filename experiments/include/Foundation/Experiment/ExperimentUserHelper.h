#pragma once

#include "Foundation/Experiment/DistributeObject.h"
#include "Foundation/Experiment/ExperimentObject.h"
#include "Tasks/Task.h"

namespace Foundation::Experiment {

// Who this user is for the experiments: new to this version, newly installed.
class ExperimentUserHelper {
public:
    static constexpr const char* InstallMetaArchive = "exp_install_meta";
    static constexpr const char* LegacyInstallVersionKey = "lib_first_install_ver";

    // Classifies the user (awaits the analysis package first). Faults when the classification fails.
    static Tasks::Task<> Install();

    static bool NewUser() noexcept;
    static bool NewInstallUser() noexcept;

    // Whether a new local experiment with this target takes this user.
    static bool Admits(ExperimentObject target);
    // Whether a distribution with this object reaches this user.
    static bool Reaches(DistributeObject object);

    // Sets the classification directly (tests, benchmarks).
    static void SetForTests(bool newUser, bool newInstallUser);
};

}  // namespace Foundation::Experiment
