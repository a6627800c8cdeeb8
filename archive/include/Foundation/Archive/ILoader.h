#pragma once

#include <memory>
#include <string>

namespace Foundation::Archive {

class IArchive;

// What the registry caches for each live archive.
class ILoader {
public:
    virtual ~ILoader() = default;
    // The FilePath of the archive it holds.
    virtual std::string FilePath() const = 0;
    // The archive it holds, without running any loading step (for deletion and release).
    virtual std::shared_ptr<IArchive> Archive() const = 0;
};

}  // namespace Foundation::Archive
