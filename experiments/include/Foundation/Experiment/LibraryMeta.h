#pragma once

#include <string>

#include "Engine/JsonUtility.h"

namespace Foundation::Experiment {

// The install record ("exp_install_meta"): the app version at which the package first ran here.
struct LibraryMeta {
    std::string installVersion;
};

SORVEX_SERIALIZABLE(LibraryMeta, installVersion)

}  // namespace Foundation::Experiment
