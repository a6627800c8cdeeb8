#pragma once

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// An object archive stored as data-contract shaped XML (".xxml").
template <class T>
class IDataContractArchive : public virtual IObjectArchive<T> {};

}  // namespace Foundation::Archive
