#pragma once

#include <string>
#include <vector>

#include "Foundation/Experiment/BasicExperiment.h"
#include "Foundation/Experiment/RemoteExpConfig.h"

namespace Foundation::Experiment {

// An experiment whose group is the variant matching the current remote values. Stored as "rem_exp_" +
// name: id, experimentName, forceGroup, group; the variants come from the settings at each opening.
class RemoteExperiment final : public BasicExperiment {
public:
    std::vector<VariantInfo> VariantInfos;

    RemoteExperiment() = default;
    explicit RemoteExperiment(const RemoteExpConfig& config)
        : BasicExperiment(config.id, config.experimentName), VariantInfos(config.variantInfos) {}

    Experiment::ExperimentMode ExperimentMode() const override { return ExperimentMode::Remote; }
    std::int32_t GroupCount() const override { return static_cast<std::int32_t>(VariantInfos.size()); }

    // Only a remote config: takes its variants, then the base sync's answer.
    bool Sync(const BasicExperimentConfig* config) override;

    // Group and force group outside 1..variant count become 0; true when either changed.
    bool Correct();
    // The current variant's arguments, one "key=value" line each; empty without a valid group.
    std::string GetEntriesDesc() const;
};

// Only the base's fields are stored.
[[maybe_unused]] constexpr auto SorvexJsonFields(::Engine::JsonTag<RemoteExperiment>) { return std::make_tuple(); }
[[maybe_unused]] constexpr ::Engine::JsonTag<BasicExperiment> SorvexJsonBase(::Engine::JsonTag<RemoteExperiment>) {
    return {};
}

}  // namespace Foundation::Experiment
