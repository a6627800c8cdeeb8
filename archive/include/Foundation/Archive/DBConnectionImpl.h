#pragma once

#include "Foundation/Archive/IDBConnection.h"

namespace Foundation::Archive {

class DBConnectionImpl final : public IDBConnection {
public:
    void Dispose() override {}
};

}  // namespace Foundation::Archive
