#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/ArchiveRequest.h"
#include "Foundation/Archive/IArchive.h"

namespace Foundation::Archive {

// Builds the archives of one registry row.
class IArchiveCreator {
public:
    virtual ~IArchiveCreator() = default;

    // The archive for the requested interface over the bare archive name, created but not loaded.
    virtual std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                                     const std::string& archive) = 0;
};

}  // namespace Foundation::Archive
