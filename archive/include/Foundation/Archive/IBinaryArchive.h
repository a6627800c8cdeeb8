#pragma once

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// An object archive stored as cereal's portable binary form (".bin").
template <class T>
class IBinaryArchive : public virtual IObjectArchive<T> {};

}  // namespace Foundation::Archive
