/*
 * Deletes an archive by removing just the one file that FilePath() names.
 */
#include "Foundation/Archive/IArchive.h"

#include "Support/File.h"

namespace Foundation::Archive {

void IArchive::DeleteArchiveFiles() {
    Support::File::Remove(FilePath());
}

}  // namespace Foundation::Archive
