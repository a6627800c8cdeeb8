#pragma once

#include <memory>

#include "Foundation/Archive/IArchive.h"
#include "Foundation/Archive/ILoader.h"

namespace Foundation::Archive {

// A loader whose archive is loaded and installed.
class ICompletedLoader : public virtual ILoader {
public:
    virtual std::shared_ptr<IArchive> Value() const = 0;
};

}  // namespace Foundation::Archive
