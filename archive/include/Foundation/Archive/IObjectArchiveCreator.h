#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/IArchiveCreator.h"

namespace Foundation::Archive {

// A creator of a generic object kind, which can also build its archive over another value type.
class IObjectArchiveCreator : public IArchiveCreator {
public:
    // The kind's archive over the value type that `valueRequest` carries.
    virtual std::shared_ptr<IArchive> CreateObjectInstance(const ArchiveRequest& valueRequest,
                                                           const std::string& archive) = 0;
};

}  // namespace Foundation::Archive
