/*
 * Gives ITableQuery a concrete, final type that adds no members.
 */
#pragma once

#include "Foundation/Archive/IDBConnection.h"

namespace Foundation::Archive {

template <class T>
class TableQueryImpl final : public IDBConnection::ITableQuery<T> {};

}  // namespace Foundation::Archive
