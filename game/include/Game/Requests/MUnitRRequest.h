#pragma once

#include "Game/Requests/BaseRequest.h"

namespace Game {

// A request about one of the player's units, named by its index.
class MUnitRRequest : public BaseRequest {
public:
    static constexpr int dataID = 14372;

    int mIndex = 0;

    int getDataID() const noexcept override { return dataID; }
    const char* getDataClassName() const noexcept override { return "MUnitRRequest"; }

    // The base part, then an object holding mIndex.
    void toWriteBytesFull(BytesWriteStream& stream) const override;
    void toWriteDataString(DataWriter& writer) const override;
};

}  // namespace Game
