#pragma once

#include "Foundation/Archive/IArchive.h"

namespace Foundation::Archive {

// A database file archive (".db" under "SQLite3"). It has no contents of its own.
class ISqliteArchive : public virtual IArchive {};

}  // namespace Foundation::Archive
