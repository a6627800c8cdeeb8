#pragma once

#include "Foundation/GameServices/AbstractPackage.h"
#include "Foundation/GameServices/IPackageExtension.h"

namespace Foundation::GameServices::Benchmark {

// A package that extends the package named by PackageId().
class PackageExtension : public AbstractPackage, public virtual IPackageExtension {
protected:
    PackageExtension() = default;
};

}  // namespace Foundation::GameServices::Benchmark
