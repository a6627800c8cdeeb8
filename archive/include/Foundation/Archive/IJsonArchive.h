#pragma once

#include "Foundation/Archive/IObjectArchive.h"

namespace Foundation::Archive {

// An object archive stored as JSON text in the engine's JSON object form (".json").
template <class T>
class IJsonArchive : public virtual IObjectArchive<T> {};

}  // namespace Foundation::Archive
