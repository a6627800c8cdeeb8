#pragma once

#include "Foundation/GameServices/AbstractPackage.h"

namespace Foundation::GameServices {

// A package that may have extensions: once it is up, it starts them; once it failed, it reports each.
class PackageModule : public AbstractPackage {
public:
    bool InitSucceed() const { return CurrentStatus() == Status::Initialized; }

protected:
    PackageModule() = default;
    // Does not block: a module still Initializing starts its extensions from the main thread when done.
    void PostInitialized() override;
};

}  // namespace Foundation::GameServices
