#pragma once

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// An object archive stored as XML through an element-per-field serializer (".xml").
template <class T>
class IXmlArchive : public virtual IObjectArchive<T> {};

}  // namespace Foundation::Archive
