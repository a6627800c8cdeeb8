#pragma once

#include "Foundation/Archive/IArchiveCreator.h"

namespace Foundation::Archive {

// Builds the SQLite archive shell (archive + ".db").
class SqliteArchiveCreator final : public IArchiveCreator {
public:
    std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                             const std::string& archive) override;
};

}  // namespace Foundation::Archive
