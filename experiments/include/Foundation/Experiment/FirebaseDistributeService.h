#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Foundation/Archive/IJsonArchive.h"
#include "Foundation/Experiment/DistributionConfig.h"
#include "Foundation/Experiment/IDistributeService.h"
#include "Foundation/Experiment/LocalExperiment.h"

namespace Foundation::Experiment {

// The distribution from remote configuration, kept in "lib_exp_distributions" for later launches.
class FirebaseDistributeService final : public IDistributeService {
public:
    static constexpr const char* RemoteKey = "experiments_distribution";
    static constexpr const char* ArchiveName = "lib_exp_distributions";

    using Lookup = std::function<std::shared_ptr<LocalExperiment>(const std::string&)>;

    // Obtains the archive now (main thread). `openLocal` finds an open local experiment by name; the
    // facade's lookup when none is given.
    explicit FirebaseDistributeService(Lookup openLocal = {});

    void SyncDistribution() override;
    void SyncExperiments() override;

    const std::shared_ptr<Archive::IJsonArchive<DistributionConfig>>& Archive() const noexcept { return archive_; }

private:
    std::shared_ptr<Archive::IJsonArchive<DistributionConfig>> archive_;
    Lookup openLocal_;
};

}  // namespace Foundation::Experiment
