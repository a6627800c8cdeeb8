#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "Foundation/Archive/IAsyncLoader.h"

namespace Foundation::Archive {

// Starts the archive's background step on the default executor at construction; the post-load step
// runs once, on the first Value or WhenCompleted (on the asking thread, the main thread in practice).
class AsyncLoader : public IAsyncLoader {
public:
    explicit AsyncLoader(std::shared_ptr<IArchive> value);

    std::string FilePath() const override;
    std::shared_ptr<IArchive> Archive() const override { return value_; }
    Tasks::Task<LoadResult> LoadingTask() const override;
    std::shared_ptr<IArchive> Value() override;
    std::shared_ptr<ICompletedLoader> WhenCompleted() override;

private:
    Tasks::Task<LoadResult> StartLoad();
    void TriggerPost();

    std::shared_ptr<IArchive> value_;
    Tasks::Task<LoadResult> loadingTask_;
    // Set before PostLoading runs, so a post-load step that fails is not retried.
    std::atomic<bool> postResult_{false};
};

}  // namespace Foundation::Archive
