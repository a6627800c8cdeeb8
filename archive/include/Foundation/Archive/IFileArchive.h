#pragma once

#include <string>

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// A plain text file (".txt").
class IFileArchive : public virtual IObjectArchive<std::string> {};

}  // namespace Foundation::Archive
