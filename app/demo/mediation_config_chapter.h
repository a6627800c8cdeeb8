#pragma once

#include <memory>

namespace Platform::Mediation {
class ConfigEndpoint;
}

// The configuration side of the mediation chapter: the configuration endpoint's stand-in runs on
// loopback for the whole start-up; run one starts from the shipped default configuration and its
// refresh writes the cache, run two starts from that cache.
class MediationConfigChapter {
public:
    MediationConfigChapter();
    ~MediationConfigChapter();
    // After the start-up: waits for its refresh and prints what it fetched, kept and applied.
    void AfterStartUp();

private:
    std::unique_ptr<Platform::Mediation::ConfigEndpoint> endpoint_;
    bool cachedAtStart_ = false;
    bool reportedBefore_ = false;
};
