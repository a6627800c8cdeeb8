/*
 * Holds the rules for configs and experiments: which configs are usable, which group is in effect,
 * and how a stored experiment takes over a changed config. Check is meant to run before an
 * experiment is opened. Sync copies the config into the experiment, and its result helps the
 * caller decide whether to save. Group resolves the precedence: a forced group beats the
 * experiment's own, and for local experiments a distributed group beats both.
 */
#include <stdexcept>
#include <string>

#include "Foundation/Experiment/BasicExperiment.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentLogger.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/RemoteExperiment.h"
#include "Text.h"

namespace Foundation::Experiment {

namespace {

// Groups are numbered from 1: with a count of 3, the values 1, 2 and 3 pass, and 0 and 4 do not.
bool InRange(ExperimentGroup group, std::int32_t count) {
    const auto value = static_cast<std::int32_t>(group);
    return value >= 1 && value <= count;
}

}  // namespace

// ---- configs

bool BasicExperimentConfig::Check() const {
    return id >= ExperimentClient::MinIdInclude && id < ExperimentClient::MaxIDExclude && !detail::IsBlank(experimentName);
}

bool LocalExpConfig::WeightsUsable(const std::vector<std::int32_t>& weights) {
    if (weights.empty()) return false;
    std::int64_t sum = 0;
    for (std::int32_t weight : weights) {
        // Tested per weight, since the sum alone would hide it: -1 and 2 add up to 1. Single zeros
        // are fine, so 0 and 1 pass, while 0 and 0 fail on the sum.
        if (weight < 0) return false;
        sum += weight;  // at most 2^31 weights of 2^31: no 64-bit overflow
    }
    return sum >= 1 && sum <= INT32_MAX;
}

bool LocalExpConfig::Check() const {
    return BasicExperimentConfig::Check() && WeightsUsable(weights);
}

std::string LocalExpConfig::ToString() const {
    return "weights: " + detail::Join(weights, ":", [](std::int32_t w) { return std::to_string(w); }) +
           ", targetObject: " + Experiment::ToString(targetObject) + ", strategy: " + Experiment::ToString(strategy);
}

bool RemoteExpConfig::Check() const {
    if (!BasicExperimentConfig::Check() || variantInfos.empty()) return false;
    for (const VariantInfo& variant : variantInfos) {
        if (variant.group == ExperimentGroup::Invalidate) {
            ExperimentLogger::E(
                "After version v2.0.1, the `ExperimentGroup.Benchmark` has been deleted. If this error occurs, please "
                "reconfigure the remote configuration experiment and try to run it again");
            return false;
        }
    }
    // MatchGroup takes the keys to read from the first variant, so each variant must have as many
    // arguments as that one, and at least one.
    const std::size_t count = variantInfos.front().arguments.size();
    for (const VariantInfo& variant : variantInfos) {
        if (variant.arguments.empty() || variant.arguments.size() != count) return false;
    }
    return true;
}

std::string RemoteExpConfig::ToString() const {
    return "variantInfos: " + detail::Join(variantInfos, ",", [](const VariantInfo& v) { return v.ToString(); });
}

std::string VariantInfo::ToString() const {
    return "group: " + Experiment::ToString(group) + ", arguments: " +
           detail::Join(arguments, "; ", [](const Argument& a) { return a.ToString(); });
}

std::string ExperimentSettings::ToString() const {
    const auto texts = [](const auto& configs) {
        // An absent list prints as empty text.
        if (!configs) return std::string();
        return detail::Join(*configs, "; ", [](const auto& c) {
            std::string text(1, '[');
            text += c.ToString();
            text += ']';
            return text;
        });
    };
    return "CustomReportProperty: " + CustomReportProperty + "\n" + "LocalExperiments: " + texts(LocalExperiments) +
           "\n" + " RemoteExperiments: " + texts(RemoteExperiments);
}

// ---- experiments

ExperimentGroup BasicExperiment::Group() const {
    return forceGroup != ExperimentGroup::Invalidate ? forceGroup : group;
}

GroupSource BasicExperiment::GroupSource() const {
    return forceGroup != ExperimentGroup::Invalidate ? GroupSource::ForceGroup : GroupSource::OriginGroup;
}

bool BasicExperiment::Sync(const BasicExperimentConfig* config) {
    if (config == nullptr) return false;
    // Compared before the assignments below, which would make both sides equal.
    const bool changed = id != config->id || experimentName != config->experimentName;
    id = config->id;
    experimentName = config->experimentName;
    return changed;
}

bool BasicExperiment::SetForceGroup(ExperimentGroup newGroup) {
    // False tells the caller that nothing changed, so it can skip reporting and saving.
    if (newGroup == forceGroup) return false;
    const auto value = static_cast<std::int32_t>(newGroup);
    // The lower bound is 0 here, unlike in InRange. With three groups, 0 to 3 pass and 4 throws,
    // leaving the earlier forced group in place.
    if (value < 0 || value > GroupCount())
        throw std::runtime_error("New group value [" + Experiment::ToString(newGroup) + "] exception.");
    forceGroup = newGroup;
    return true;
}

ExperimentGroup LocalExperiment::Group() const {
    // A distributed group wins even over a forced one; GroupSource follows the same order, so the
    // two must be changed together.
    return DistributeGroup != ExperimentGroup::Invalidate ? DistributeGroup : BasicExperiment::Group();
}

GroupSource LocalExperiment::GroupSource() const {
    return DistributeGroup != ExperimentGroup::Invalidate ? GroupSource::DistributeGroup : BasicExperiment::GroupSource();
}

bool LocalExperiment::Sync(const BasicExperimentConfig* config) {
    const auto* local = dynamic_cast<const LocalExpConfig*>(config);
    // With a null config or one of another type, nothing is copied, not even the id and name.
    if (local == nullptr) return false;
    bool changed = BasicExperiment::Sync(config);
    // Any difference counts as a change, even one that keeps the shares, such as 1:1 to 2:2;
    // whether the shares moved is for IsConflict to say.
    if (weights != local->weights) {
        weights = local->weights;
        changed = true;
    }
    return changed;
}

void LocalExperiment::DistributeGroupTo(ExperimentGroup newGroup) {
    if (newGroup == DistributeGroup) return;
    // A group out of range is logged and ignored, where SetForceGroup throws, so one bad
    // distribution entry does not stop the others.
    if (!InRange(newGroup, GroupCount())) {
        ExperimentLogger::W("Distribute experiment [" + experimentName + "] to new group [" +
                            Experiment::ToString(newGroup) + "] exception.");
        return;
    }
    DistributeGroup = newGroup;
}

bool LocalExperiment::IsConflict(const std::vector<std::int32_t>& other) const {
    if (weights.size() != other.size()) return true;
    if (weights.empty()) return false;
    // Proportional at every position: stored[i] * other[j] == other[i] * stored[j], with j the first
    // non-zero stored weight (64-bit products cannot overflow).
    std::size_t pivot = 0;
    while (pivot < weights.size() && weights[pivot] == 0) ++pivot;
    // All stored weights are zero, so there is no pivot; only another all-zero list agrees with
    // it.
    if (pivot == weights.size()) {
        for (std::int32_t w : other) {
            if (w != 0) return true;
        }
        return false;
    }
    // The stored weights give this group a share and the new ones give it none, so they can't be
    // proportional.
    if (other[pivot] == 0) return true;
    const std::int64_t storedPivot = weights[pivot];
    const std::int64_t otherPivot = other[pivot];
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Stored 1:3 against 25:75 has pivot 0, and 3 * 25 equals 75 * 1, so there is no conflict.
        // Against 50:50 it is 3 * 50 = 150 and 50 * 1 = 50, a conflict. Cross products avoid the
        // rounding of a division.
        if (static_cast<std::int64_t>(weights[i]) * otherPivot != static_cast<std::int64_t>(other[i]) * storedPivot)
            return true;
    }
    return false;
}

bool RemoteExperiment::Sync(const BasicExperimentConfig* config) {
    const auto* remote = dynamic_cast<const RemoteExpConfig*>(config);
    if (remote == nullptr) return false;
    VariantInfos = remote->variantInfos;
    // The result covers the id and name only; variants are copied above, but a change in them
    // alone still gives false.
    return BasicExperiment::Sync(config);
}

bool RemoteExperiment::Correct() {
    bool changed = false;
    // Drops a group that the current variants no longer offer. It is run after Sync so that the
    // new variants are the ones counted.
    if (group != ExperimentGroup::Invalidate && !InRange(group, GroupCount())) {
        group = ExperimentGroup::Invalidate;
        changed = true;
    }
    if (forceGroup != ExperimentGroup::Invalidate && !InRange(forceGroup, GroupCount())) {
        forceGroup = ExperimentGroup::Invalidate;
        changed = true;
    }
    return changed;
}

std::string RemoteExperiment::GetEntriesDesc() const {
    const ExperimentGroup current = Group();
    if (!InRange(current, GroupCount())) return {};
    std::string out;
    // Groups count from 1 and the vector from 0, so group 2 reads element 1. The range test above
    // keeps the index valid.
    for (const Argument& argument : VariantInfos[static_cast<std::size_t>(current) - 1].arguments) {
        out += argument.key + "=" + argument.value + "\n";
    }
    return out;
}

}  // namespace Foundation::Experiment
