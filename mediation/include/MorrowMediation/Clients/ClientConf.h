#pragma once

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"

namespace MorrowMediation::Clients {

// The format and network a client serves, given to it once.
struct ClientConf {
    Api::AdFormat Format = Api::AdFormat::UnKnown;
    Api::Platform Platform = Api::Platform::CoreFramework;
};

}  // namespace MorrowMediation::Clients
