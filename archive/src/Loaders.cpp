/*
 * Loads an archive and hands it over once its loaded data is installed. SyncLoader runs both steps
 * of ILoadable in its constructor; AsyncLoader starts LoadingOnBackground when constructed and
 * leaves PostLoading to the first Value or WhenCompleted call. An archive that is not ILoadable
 * passes through with no load step.
 */
#include "Foundation/Archive/AsyncLoader.h"
#include "Foundation/Archive/CompletedLoader.h"
#include "Foundation/Archive/ILoadable.h"
#include "Foundation/Archive/SyncLoader.h"
#include "Tasks/Executor.h"

namespace Foundation::Archive {

CompletedLoader::CompletedLoader(std::shared_ptr<IArchive> value) : value_(std::move(value)) {}

std::string CompletedLoader::FilePath() const {
    return value_->FilePath();
}

std::shared_ptr<IArchive> CompletedLoader::Value() const {
    return value_;
}

SyncLoader::SyncLoader(std::shared_ptr<IArchive> value) : CompletedLoader(std::move(value)) {
    if (auto loadable = std::dynamic_pointer_cast<ILoadable>(Archive())) {
        loadable->PostLoading(loadable->LoadingOnBackground());
    }
}

// StartLoad reads value_, so value_ has to be declared before loadingTask_: members initialise in
// declaration order.
AsyncLoader::AsyncLoader(std::shared_ptr<IArchive> value)
    : value_(std::move(value)), loadingTask_(StartLoad()) {}

Tasks::Task<LoadResult> AsyncLoader::StartLoad() {
    std::shared_ptr<ILoadable> loadable = std::dynamic_pointer_cast<ILoadable>(value_);
    if (loadable == nullptr) return Tasks::FromResult(LoadResult{});
    // The task keeps the archive alive until its background step has run.
    return Tasks::Run([loadable] { return loadable->LoadingOnBackground(); });
}

void AsyncLoader::TriggerPost() {
    // The exchange lets just the first caller through, so PostLoading runs at most once per loader
    // even when both Value and WhenCompleted are called.
    if (postResult_.exchange(true, std::memory_order_acq_rel)) return;
    if (auto loadable = std::dynamic_pointer_cast<ILoadable>(value_))
        loadable->PostLoading(loadingTask_.Result());
}

std::string AsyncLoader::FilePath() const {
    return value_->FilePath();
}

Tasks::Task<LoadResult> AsyncLoader::LoadingTask() const {
    return loadingTask_;
}

std::shared_ptr<IArchive> AsyncLoader::Value() {
    TriggerPost();
    return value_;
}

std::shared_ptr<ICompletedLoader> AsyncLoader::WhenCompleted() {
    TriggerPost();
    return std::make_shared<CompletedLoader>(value_);
}

}  // namespace Foundation::Archive
