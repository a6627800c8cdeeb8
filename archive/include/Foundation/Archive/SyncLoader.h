#pragma once

#include <memory>

#include "Foundation/Archive/CompletedLoader.h"

namespace Foundation::Archive {

// Loads a loadable archive whole on the calling thread before the constructor returns; a failure of
// either step reaches the constructor's caller.
class SyncLoader : public CompletedLoader {
public:
    explicit SyncLoader(std::shared_ptr<IArchive> value);
};

}  // namespace Foundation::Archive
