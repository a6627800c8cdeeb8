#pragma once

#include "Foundation/Archive/IArchiveCreator.h"

namespace Foundation::Archive {

// Builds the plain text archive (archive + ".txt").
class FileArchiveCreator final : public IArchiveCreator {
public:
    std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                             const std::string& archive) override;
};

}  // namespace Foundation::Archive
