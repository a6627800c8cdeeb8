#pragma once

#include <memory>

#include "Game/Requests/MUnitRRequest.h"

namespace Game {

// Switches the normal attribute sending of a unit on or off.
class MUnitAttributeSwitchNormalSendRequest final : public MUnitRRequest {
public:
    static constexpr int dataID = 14371;

    bool isOpen = false;

    // A request from the registry's code 14371 with isOpen set. std::logic_error when the registry
    // hands back another type.
    static std::shared_ptr<MUnitAttributeSwitchNormalSendRequest> create(bool isOpen);

    int getDataID() const noexcept override { return dataID; }
    const char* getDataClassName() const noexcept override { return "MUnitAttributeSwitchNormalSendRequest"; }

    // The parent's part, then an object holding isOpen.
    void toWriteBytesFull(BytesWriteStream& stream) const override;
    void toWriteDataString(DataWriter& writer) const override;
};

}  // namespace Game
