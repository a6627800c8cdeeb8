#pragma once

#include <cstdint>
#include <string>

#include "Engine/JsonUtility.h"

namespace Foundation::Experiment {

// What every configured experiment has: its id (1 to 999) and its name.
class BasicExperimentConfig {
public:
    std::int32_t id = 0;
    std::string experimentName;

    virtual ~BasicExperimentConfig() = default;
    // The id lies in the allowed range and the name is not blank.
    virtual bool Check() const;
    virtual std::string ToString() const = 0;
};

SORVEX_SERIALIZABLE(BasicExperimentConfig, id, experimentName)

}  // namespace Foundation::Experiment
