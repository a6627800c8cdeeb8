#pragma once

#include <string>
#include <vector>

#include "Foundation/Experiment/BasicExperimentConfig.h"
#include "Foundation/Experiment/VariantInfo.h"

namespace Foundation::Experiment {

// A remote experiment: its variants, each a group with the remote values that select it.
class RemoteExpConfig : public BasicExperimentConfig {
public:
    std::vector<VariantInfo> variantInfos;

    RemoteExpConfig() = default;
    RemoteExpConfig(std::int32_t id_, std::string name, std::vector<VariantInfo> variants)
        : variantInfos(std::move(variants)) {
        id = id_;
        experimentName = std::move(name);
    }

    // Also: at least one variant, no variant in group 0 (logged), and every variant with as many
    // arguments as the first (at least one).
    bool Check() const override;
    // "variantInfos: " + the variants' texts joined by ",".
    std::string ToString() const override;
};

SORVEX_SERIALIZABLE_DERIVED(RemoteExpConfig, BasicExperimentConfig, variantInfos)

}  // namespace Foundation::Experiment
