/*
 * Extends the table query interface without overrides, so a pure virtual there prevents
 * instantiation.
 */
#pragma once

#include "Foundation/Archive/IAsyncDBConnection.h"

namespace Foundation::Archive {

template <class T>
class AsyncTableQueryImpl final : public IAsyncDBConnection::IAsyncTableQuery<T> {};

}  // namespace Foundation::Archive
