#pragma once

#include <memory>

#include "Foundation/Archive/IArchive.h"
#include "Foundation/Archive/ICompletedLoader.h"
#include "Foundation/Archive/ILoadable.h"
#include "Foundation/Archive/ILoader.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

// A loader whose background step runs on a pool task.
class IAsyncLoader : public virtual ILoader {
public:
    // The background step; its result feeds the post-load step.
    virtual Tasks::Task<LoadResult> LoadingTask() const = 0;
    // The archive, after running the post-load step if nobody has (waiting for the background step).
    virtual std::shared_ptr<IArchive> Value() = 0;
    // The same as Value, wrapped in a completed loader.
    virtual std::shared_ptr<ICompletedLoader> WhenCompleted() = 0;
};

}  // namespace Foundation::Archive
