#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/ICompletedLoader.h"

namespace Foundation::Archive {

// Holds an archive that needs no further loading.
class CompletedLoader : public ICompletedLoader {
public:
    explicit CompletedLoader(std::shared_ptr<IArchive> value);

    std::string FilePath() const override;
    std::shared_ptr<IArchive> Value() const override;
    std::shared_ptr<IArchive> Archive() const override { return value_; }

private:
    std::shared_ptr<IArchive> value_;
};

}  // namespace Foundation::Archive
