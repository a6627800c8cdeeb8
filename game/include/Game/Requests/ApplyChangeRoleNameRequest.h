#pragma once

#include <memory>
#include <string>

#include "Game/Requests/BaseRequest.h"

namespace Game {

// Asks to rename the player's role.
class ApplyChangeRoleNameRequest final : public BaseRequest {
public:
    static constexpr int dataID = 14318;
    // The registry code its factory asks for (the registry has the type under both codes).
    static constexpr int factoryCode = -77;

    std::string name;

    // A request from the registry's code -77 with the name set. std::logic_error when the registry
    // hands back another type.
    static std::shared_ptr<ApplyChangeRoleNameRequest> create(std::string name);

    int getDataID() const noexcept override { return dataID; }
    const char* getDataClassName() const noexcept override { return "ApplyChangeRoleNameRequest"; }

    // The base part, then an object holding the name.
    void toWriteBytesFull(BytesWriteStream& stream) const override;
    void toWriteDataString(DataWriter& writer) const override;
};

}  // namespace Game
