#pragma once

#include "MorrowMediation/Clients/ILoadedAd.h"

namespace MorrowMediation::Request {

// A loaded unit's fill goes to the fill-record store.
class FillRecording {
public:
    static void Record(const Clients::ILoadedAd& ad);
};

}  // namespace MorrowMediation::Request
