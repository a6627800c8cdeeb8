#pragma once

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// An object archive stored as data-contract shaped JSON (".xjson").
template <class T>
class IDataContractJsonArchive : public virtual IObjectArchive<T> {};

}  // namespace Foundation::Archive
