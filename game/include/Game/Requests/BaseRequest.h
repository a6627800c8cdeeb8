#pragma once

#include <string>

#include "Game/BaseData.h"
#include "Game/Requests/DataWriter.h"

namespace Game {

// A request to the game's server. The session runs preSend just before it sends the request.
class BaseRequest : public BaseData {
public:
    virtual void preSend() {}

    // The fields as "label:value" lines (none here).
    virtual void toWriteDataString(DataWriter& /*writer*/) const {}

    // The class name, then the fields between braces.
    std::string toDataString() const;
};

}  // namespace Game
