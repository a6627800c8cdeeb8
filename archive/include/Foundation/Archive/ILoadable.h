#pragma once

#include <any>

namespace Foundation::Archive {

// The decoded contents of an archive, handed from the background step to the post-load step;
// empty when there is nothing to install.
using LoadResult = std::any;

// An archive with contents to read. Loading is split so the file work can run on any thread.
class ILoadable {
public:
    virtual ~ILoadable() = default;

    // Reads and decodes the archive's files. Any thread; touches only the archive's own files and fields.
    virtual LoadResult LoadingOnBackground() = 0;
    // Installs what LoadingOnBackground returned. Main thread.
    virtual void PostLoading(LoadResult result) = 0;
};

}  // namespace Foundation::Archive
